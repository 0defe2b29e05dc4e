/*
 * Loads the configuration and the string table, answers lookups from them and writes the
 * configuration back. load runs loadConfig before loadStrings, because the shared instance picks
 * its string file by the language it has just read. A separate copy localises with the shared
 * instance instead, so its flags may be newer while its texts stay in the game's language.
 * storedShowTips belongs to no single object: a load or save by either updates it.
 */
#include "game/Settings.h"

#include <cstring>
#include <stdexcept>

#include "engine/XmlFile.h"
#include "game/UnicodeFile.h"
#include "platform/files.h"
#include "platform/replacefile.h"

namespace {

const char* const configPath = "data\\config.xml";
const char* const stringsPath = "data\\LANGUAGE\\strings.txt";

// The language code names a folder in every per-language asset path, so it may only be a
// plain folder name: it must never lead a path out of its folder.
bool isLanguageCode(const std::string& code) {
    // One to 15 characters pass: "en" and "pt_BR" do, while ".." fails on its first dot.
    if (code.empty() || code.size() > 15)
        return false;
    for (char c : code) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_';
        if (!plain)
            return false;
    }
    return true;
}

// A key as 8-bit text for an error message; anything outside ASCII shows as '?'.
std::string narrow(const std::u16string& text) {
    std::string result;
    for (char16_t unit : text)
        result += unit < 0x80 ? static_cast<char>(unit) : '?';
    return result;
}

}  // namespace

bool Settings::storedShowTips = false;

Settings& Settings::instance() {
    static Settings settings{InstanceTag{}};
    return settings;
}

Settings::Settings() { load(instance()); }

// Passes itself, since calling instance() while its static is still being built would re-enter
// that initialisation.
Settings::Settings(InstanceTag) { load(*this); }

void Settings::load(const Settings& languageSource) {
    loadConfig();
    loadStrings(languageSource.localisePath(stringsPath));
}

std::string Settings::localisePath(const std::string& path) const {
    static const std::string placeholder = "LANGUAGE";
    std::string localised = path;
    std::size_t at = localised.find(placeholder);
    // With the language "en", "data\LANGUAGE\strings.txt" becomes "data\en\strings.txt"; a path
    // without the placeholder comes back unchanged.
    if (at != std::string::npos)
        localised.replace(at, placeholder.size(), language);
    return localised;
}

std::u16string Settings::getString(const std::u16string& key) const {
    auto found = strings.find(key);
    if (found == strings.end())
        throw std::runtime_error("Unable to load string: " + narrow(key));
    return found->second;
}

void Settings::setShowTips(bool show) {
    showTips = show;
    saveConfig();
}

void Settings::loadConfig() {
    tinyxml2::XMLDocument document;
    if (!loadXmlFile(document, configPath))
        throw std::runtime_error("Unable to load configuration file.");
    const tinyxml2::XMLElement* config = document.FirstChildElement("config");
    if (!config)
        throw std::runtime_error("Unable to retrieve child element in configuration file.");

    const char* value = config->Attribute("showTips");
    if (!value)
        throw std::runtime_error("Invalid value for showTips in configuration file.");
    // Only the exact text "true" counts as on; "TRUE" or "1" reads as off without an error.
    bool readShowTips = std::strcmp(value, "true") == 0;

    value = config->Attribute("logging");
    if (!value)
        throw std::runtime_error("Invalid value for logging in configuration file.");
    bool readLogging = std::strcmp(value, "true") == 0;

    value = config->Attribute("mode");
    if (!value)
        throw std::runtime_error("Invalid value for mode in configuration file.");
    // Any other text leaves developer mode off, and the next saveConfig writes it back as "none".
    bool readDeveloperMode = std::strcmp(value, "quolk") == 0;

    value = config->Attribute("language");
    // An attribute that is present but empty falls back to "en".
    std::string readLanguage = !value ? "" : *value ? value : "en";
    if (!isLanguageCode(readLanguage))
        throw std::runtime_error("Invalid value for language in configuration file.");

    // Assigned only after every value has passed, so a bad file leaves the earlier settings whole.
    showTips = readShowTips;
    storedShowTips = readShowTips;
    logging = readLogging;
    developerMode = readDeveloperMode;
    language = readLanguage;
}

void Settings::saveConfig() {
    // Built from nothing, so comments or further attributes in the old file are not carried over.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* config = document.NewElement("config");
    config->SetAttribute("showTips", showTips ? "true" : "false");
    config->SetAttribute("logging", logging ? "true" : "false");
    config->SetAttribute("mode", developerMode ? "quolk" : "none");
    config->SetAttribute("language", language.c_str());
    document.InsertEndChild(config);

    // Replaced whole, so a crash or a full disk never leaves a cut-off configuration that would
    // stop every later start; a file the player marked read-only stays as it is.
    if (!replaceFile(configPath, xmlText(document)))
        throw std::runtime_error("Unable to save configuration file.");
    // Follows only a successful write, so after a failure it still tells what the file was last
    // known to hold.
    storedShowTips = showTips;
}

void Settings::loadStrings(const std::string& path) {
    static const std::u16string escapedLineBreak = u"\\n";
    int count = countLines(path.c_str());
    UnicodeFile file = openUnicodeFile(path.c_str());
    // A file that finishes with a line end counts one line more, so the last pass stores an empty
    // key with an empty text.
    for (int i = 0; i < count; ++i) {
        std::u16string line = readUnicodeLine(file.get());
        // Only the first comma splits: "a,b,c" gives the key "a" and the text "b,c". A line
        // without a comma serves as both key and text.
        std::size_t comma = line.find(u',');
        std::u16string key = comma == std::u16string::npos ? line : line.substr(0, comma);
        std::u16string text = comma == std::u16string::npos ? line : line.substr(comma + 1);
        replaceAll(text, escapedLineBreak, u"\n");
        // A repeated key keeps its last text, and entries of an earlier load stay unless
        // overwritten.
        strings[key] = text;
    }
}

void replaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
    // An empty search text matches at every position, so the loop below would never end.
    if (from.empty())
        return;
    std::size_t at = text.find(from);
    while (at != std::u16string::npos) {
        text.replace(at, from.size(), to);
        // Resumes behind the inserted text; replacing "a" by "aa" would otherwise keep finding its
        // own output.
        at = text.find(from, at + to.size());
    }
}
