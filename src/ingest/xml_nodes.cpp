/*
 * Finds elements by local name and joins their text on top of one iterative step, nextNode, which
 * visits a subtree in document order. nextElement skips what is not an element, firstDescendant
 * adds the name test, and shortText uses the same step under a node limit.
 */
#include "ingest/xml_nodes.h"

#include <limits>

namespace tw::xml {

namespace {

// Goes to the first child, else to the next sibling of the node or of its nearest ancestor that
// has one. The climb stops at root before looking at root's own siblings, so a walk never leaves
// the subtree.
pugi::xml_node nextNode(pugi::xml_node node, pugi::xml_node root) {
    if (pugi::xml_node child = node.first_child())
        return child;
    for (; node && node != root; node = node.parent()) {
        if (pugi::xml_node sibling = node.next_sibling())
            return sibling;
    }
    return {};
}

bool isText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

} // namespace

bool isElement(pugi::xml_node node, std::string_view localName) {
    if (node.type() != pugi::node_element)
        return false;
    const std::string_view name = node.name();
    if (name.size() < localName.size() || name.substr(name.size() - localName.size()) != localName)
        return false;
    // A longer name matches only if a colon precedes the suffix: "gpx:trkpt" matches "trkpt",
    // "xtrkpt" does not.
    return name.size() == localName.size() || name[name.size() - localName.size() - 1] == ':';
}

pugi::xml_node firstChild(pugi::xml_node parent, std::string_view localName) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (isElement(child, localName))
            return child;
    }
    return {};
}

pugi::xml_node nextElement(pugi::xml_node node, pugi::xml_node root) {
    do
        node = nextNode(node, root);
    while (node && node.type() != pugi::node_element);
    return node;
}

pugi::xml_node firstDescendant(pugi::xml_node root, std::string_view localName) {
    pugi::xml_node node = nextElement(root, root);
    while (node && !isElement(node, localName))
        node = nextElement(node, root);
    return node;
}

std::optional<std::string> shortText(pugi::xml_node element, int maxNodes) {
    // Character data that opens an element is its value (see xml_document.cpp), so an element's
    // value comes before the text of its children, and most elements need no walk at all.
    std::string joined = element.value();
    int visited = 0;
    for (pugi::xml_node node = element.first_child(); node; node = nextNode(node, element)) {
        // Counts nodes of every type, not just text; exactly maxNodes still passes.
        if (++visited > maxNodes)
            return std::nullopt;
        if (node.type() == pugi::node_element || isText(node))
            joined += node.value();
    }
    return joined;
}

std::string text(pugi::xml_node element) {
    return *shortText(element, std::numeric_limits<int>::max());
}

} // namespace tw::xml
