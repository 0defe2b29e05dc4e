#include "engine/XmlFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/files.h"

namespace {

// tinyxml2's printer closes an empty element with "/>"; the game's files have " />".
class GamePrinter : public tinyxml2::XMLPrinter {
public:
    GamePrinter() : tinyxml2::XMLPrinter(nullptr) {}

    void CloseElement(bool compactMode) override {
        if (_elementJustOpened)
            Write(" ");
        tinyxml2::XMLPrinter::CloseElement(compactMode);
    }
};

}  // namespace

bool loadXmlFile(tinyxml2::XMLDocument& document, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(resolvePath(path).c_str(), "rb"), std::fclose);
    // Only a plain file goes to the parser: it trusts the size the file reports.
    struct stat info;
    if (!file || ::fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return document.LoadFile(file.get()) == tinyxml2::XML_SUCCESS;
}

std::string xmlText(const tinyxml2::XMLDocument& document) {
    GamePrinter printer;
    document.Print(&printer);
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}
