// The game's XML files (sprite definitions, the settings, the levels): reading them whole,
// and writing them in the layout the game has always written.
#pragma once

#include <string>

#include <tinyxml2.h>

// Reads the file at a game path into the document. False when it is missing or no plain file
// (a folder of that name), or not well-formed XML, or nested deeper than the parser goes.
bool loadXmlFile(tinyxml2::XMLDocument& document, const std::string& path);

// The text of the document as the game writes it: each top-level node on its own line, children
// indented by four blanks, an element without children closed with " />".
std::string xmlText(const tinyxml2::XMLDocument& document);
