#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tw::xml {

// Elements are matched by their local name: files that put GPX or TCX elements under a
// namespace prefix ("gpx:trkpt") mean the same elements as files that use a default namespace.
bool isElement(pugi::xml_node node, std::string_view localName);

// The first direct child element with that local name, or a null node.
pugi::xml_node firstChild(pugi::xml_node parent, std::string_view localName);

// The element after `node` in document order that lies inside `root` (and is not `root`), or a
// null node. Walks without recursion, so deeply nested input cannot exhaust the stack.
pugi::xml_node nextElement(pugi::xml_node node, pugi::xml_node root);

// The first element below `root` with that local name, in document order, or a null node.
pugi::xml_node firstDescendant(pugi::xml_node root, std::string_view localName);

// The concatenated text (character data and CDATA) of everything inside the element, for
// documents parsed by xml::parse or xml::parseFile.
std::string text(pugi::xml_node element);

// The same, or nothing when the element holds more than maxNodes nodes. Numbers are read from
// elements inside the very elements that are searched for them; without a bound, hostile nesting
// would make every read walk the rest of the document.
std::optional<std::string> shortText(pugi::xml_node element, int maxNodes);

} // namespace tw::xml
