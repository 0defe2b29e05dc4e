// What the player or the installer configures, and the display texts of the chosen language.
#pragma once

#include <map>
#include <string>

class Settings {
public:
    // The game's settings, read on first use from "data\config.xml" and the language's
    // string table; kept until the program ends. A failure leaves it unread and is thrown on.
    static Settings& instance();

    // A fresh copy read from the files again, for reading and rewriting the configuration as
    // it is now; its string table is the one of the game's language.
    Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool getShowTips() const { return showTips; }
    // Whether tips are on in the configuration file as the run last read or wrote it: what the
    // game read at start-up, until a copy reads the file again or rewrites it. The game's own
    // setting stays as it was read.
    static bool getStoredShowTips() { return storedShowTips; }
    bool getLogging() const { return logging; }
    bool isDeveloperMode() const { return developerMode; }
    std::string getLanguage() const { return language; }

    // The path with its first "LANGUAGE" replaced by the language code.
    std::string localisePath(const std::string& path) const;

    // The display text of a key; throws std::runtime_error when the table lacks it.
    std::u16string getString(const std::u16string& key) const;

    // Changes whether tips are shown and rewrites the configuration file.
    void setShowTips(bool show);

    // Reads the three flags and the language from "data\config.xml".
    void loadConfig();

    // Writes "data\config.xml" from the current settings, replacing the old file whole.
    void saveConfig();

    // Reads a string table: one "key,text" entry per line, "\n" standing for a line break.
    void loadStrings(const std::string& path);

private:
    struct InstanceTag {};
    explicit Settings(InstanceTag);

    // Reads the configuration and the string table localised by `languageSource`.
    void load(const Settings& languageSource);

    bool showTips = false;
    static bool storedShowTips;
    bool logging = false;
    bool developerMode = false;
    std::string language;
    std::map<std::u16string, std::u16string> strings;
};

// Replaces every occurrence of `from` in `text` by `to`, going on after each replacement.
void replaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to);
