// Whether the benchmark was built optimised: speed goals are judged only then.
#pragma once

#ifdef NDEBUG
inline constexpr bool optimisedBuild = true;
#else
inline constexpr bool optimisedBuild = false;
#endif
