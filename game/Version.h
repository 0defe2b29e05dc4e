// The version shown on the title screen and handed to the crash kit.
#pragma once

inline constexpr const char16_t* versionText = u"Version 1.3 O";
