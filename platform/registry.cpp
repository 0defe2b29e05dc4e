/*
 * Keeps registry keys and values in a text file under the user's configuration folder. A handle
 * holds only its key's path, and nothing is cached: each open, create, query or set loads the
 * whole file anew. A change is made in that loaded copy and then saved by replacing the file, so a
 * failed save leaves the stored registry as it was. Handles from opening or creating belong to the
 * caller until RegCloseKey.
 */
#include "platform/registry.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/testing.h"

struct RegistryKeyRecord {
    std::string path;
};

namespace {

RegistryKeyRecord currentUser{"HKEY_CURRENT_USER"};

// Only ASCII letters change, whatever the locale.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

struct Value {
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

// The whole registry: keys by lower-cased path, values by lower-cased name.
struct Registry {
    std::set<std::string> keys;
    std::map<std::string, std::map<std::string, Value>> values;
};

// A relative path counts as unset, since it would move with the working directory. An empty result
// means there is no registry file: loads find nothing and saves fail.
std::string registryFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/pigs";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::string(home) + "/.config/pigs";
    return {};
}

std::string registryFile() {
    std::string folder = registryFolder();
    return folder.empty() ? folder : folder + "/registry";
}

const char* const header = "pigs registry 1";

std::string toHex(const std::vector<BYTE>& data) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : data) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Takes lower-case digits in pairs, as toHex writes them: "4f" gives 4 * 16 + 15 = 79. On failure
// data may already hold earlier bytes, so load drops the whole value.
bool fromHex(const std::string& text, std::vector<BYTE>& data) {
    if (text.size() % 2 != 0)
        return false;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return false;
        data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
}

// The tab-separated fields of a line; an empty field (a value of no bytes) counts like any other.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    // What follows the last tab is a field even when empty, so a value of no bytes still gives the
    // five fields load asks for.
    fields.push_back(line.substr(start));
    return fields;
}

// Reads the file; a missing file holds no values, and a damaged line loses only what it held.
Registry load() {
    Registry registry;
    std::ifstream in(registryFile());
    std::string line;
    while (std::getline(in, line)) {
        if (line == header)
            continue;
        std::vector<std::string> fields = fieldsOf(line);
        if (fields.size() == 2 && fields[0] == "K" && !fields[1].empty()) {
            registry.keys.insert(fields[1]);
        } else if (fields.size() == 5 && fields[0] == "V" && !fields[1].empty() && !fields[3].empty()) {
            Value value;
            char* end = nullptr;
            // strtoul stops at the first character it cannot use, so "1x" leaves end on the x and
            // the line is dropped. An empty field would pass as 0, hence the check above.
            value.type = static_cast<DWORD>(std::strtoul(fields[3].c_str(), &end, 10));
            if (*end != '\0' || !fromHex(fields[4], value.data))
                continue;
            // A value line brings its key along, even without a K line. A repeated name keeps the
            // last value.
            registry.keys.insert(fields[1]);
            registry.values[fields[1]][fields[2]] = value;
        }
    }
    return registry;
}

bool save(const Registry& registry) {
    std::string folder = registryFolder();
    if (folder.empty())
        return false;
    // Makes at most the last two folders of the path. The results go unread because mkdir also
    // fails on a folder that exists; if one is still lacking, replaceHostFile fails.
    std::string parent = folder.substr(0, folder.rfind('/'));
    ::mkdir(parent.c_str(), 0755);
    ::mkdir(folder.c_str(), 0755);
    std::ostringstream text;
    text << header << '\n';
    for (const std::string& key : registry.keys)
        text << "K\t" << key << '\n';
    for (const auto& [key, values] : registry.values)
        for (const auto& [name, value] : values)
            text << "V\t" << key << '\t' << name << '\t' << value.type << '\t' << toHex(value.data) << '\n';
    return platform::internal::replaceHostFile(registryFile(), text.str());
}

// Tabs and newlines separate the file's fields and lines, so a name holding one would be read back
// as something else.
bool validName(const std::string& name) { return name.find_first_of("\t\n\r") == std::string::npos; }

std::string childPath(HKEY root, const char* subKey) {
    std::string path = root->path;
    std::string part;
    for (const char* c = subKey; c && *c; ++c) {
        if (*c == '\\' || *c == '/') {
            if (!part.empty())
                path += "\\" + part;
            part.clear();
        } else {
            part += *c;
        }
    }
    if (!part.empty())
        path += "\\" + part;
    return lowered(path);
}

}  // namespace

const HKEY HKEY_CURRENT_USER = &currentUser;

LONG RegOpenKeyExA(HKEY root, const char* subKey, DWORD, REGSAM, HKEY* result) {
    if (!root || !result)
        return ERROR_FILE_NOT_FOUND;
    if (platform::testing::takeFailure("RegOpenKeyExA"))
        return ERROR_ACCESS_DENIED;
    std::string path = childPath(root, subKey);
    if (!load().keys.count(path))
        return ERROR_FILE_NOT_FOUND;
    *result = new RegistryKeyRecord{path};
    return ERROR_SUCCESS;
}

LONG RegCreateKeyExA(HKEY root, const char* subKey, DWORD, char*, DWORD, REGSAM, void*, HKEY* result,
                     DWORD* disposition) {
    if (!root || !result)
        return ERROR_FILE_NOT_FOUND;
    if (platform::testing::takeFailure("RegCreateKeyExA"))
        return ERROR_ACCESS_DENIED;
    std::string path = childPath(root, subKey);
    if (!validName(path))
        return ERROR_ACCESS_DENIED;
    Registry registry = load();
    // Only the full path is entered, not the keys above it. A key already there needs no save.
    bool created = registry.keys.insert(path).second;
    if (created && !save(registry))
        return ERROR_ACCESS_DENIED;
    if (disposition)
        *disposition = created ? 1 : 2;
    *result = new RegistryKeyRecord{path};
    return ERROR_SUCCESS;
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    if (platform::testing::takeFailure("RegQueryValueExA"))
        return ERROR_ACCESS_DENIED;
    Registry registry = load();
    auto values = registry.values.find(key->path);
    if (values == registry.values.end())
        return ERROR_FILE_NOT_FOUND;
    auto value = values->second.find(lowered(valueName ? valueName : ""));
    if (value == values->second.end())
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = value->second.type;
    DWORD needed = static_cast<DWORD>(value->second.data.size());
    // A 10-byte value asked for with *size 4 copies nothing, sets *size to 10 and returns
    // ERROR_MORE_DATA, with the type already given. With data null the call reports just type and
    // size.
    if (data && size && *size < needed) {
        *size = needed;
        return ERROR_MORE_DATA;
    }
    // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
    if (data && !value->second.data.empty())
        std::memcpy(data, value->second.data.data(), needed);
    if (size)
        *size = needed;
    return ERROR_SUCCESS;
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!key)
        return ERROR_FILE_NOT_FOUND;
    std::string name = lowered(valueName ? valueName : "");
    if (platform::testing::takeFailure("RegSetValueExA") || !validName(name))
        return ERROR_ACCESS_DENIED;
    Registry registry = load();
    // The key may have left the file since the handle was opened, so it is entered again.
    registry.keys.insert(key->path);
    Value& value = registry.values[key->path][name];
    value.type = type;
    value.data.assign(data, data + size);
    return save(registry) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// HKEY_CURRENT_USER points at a static record, which must not be deleted. Other handles come from
// new and may be closed only once.
LONG RegCloseKey(HKEY key) {
    if (key && key != HKEY_CURRENT_USER)
        delete key;
    return ERROR_SUCCESS;
}
