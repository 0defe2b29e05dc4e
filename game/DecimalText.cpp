#include "game/DecimalText.h"

std::u16string decimal(int value) { return decimal(u"", value); }

std::u16string decimal(const char16_t* prefix, int value) {
    // Built by appending: GCC 12 warns wrongly (-Wrestrict) about the inlined copy that a
    // u"..." + std::u16string concatenation makes.
    std::u16string text = prefix;
    for (char digit : std::to_string(value))
        text += static_cast<char16_t>(digit);
    return text;
}
