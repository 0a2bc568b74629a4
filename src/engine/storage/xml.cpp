/*
 * Converts between UTF-8 XML text and a plain element tree, with pugixml doing the parsing and
 * printing. Reading copies the parsed document into XmlElement values, so nothing returned depends
 * on the pugixml document. Writing builds a temporary document from the tree and prints it to a
 * string. Syntax errors are raised as exceptions, while lookups report a missing name by an empty
 * result.
 */
#include "engine/storage/xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <sstream>

namespace engine {

namespace {

// Text and CDATA pieces are joined in order and other node kinds are dropped, so <a>x<b/>y</a>
// gives the text "xy" and one child; where the child stood within the text is not kept.
XmlElement FromNode(const pugi::xml_node& node) {
    XmlElement out{node.name()};
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes.emplace_back(a.name(), a.value());
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element) {
            out.children.push_back(FromNode(child));
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out.text += child.value();
        }
    }
    return out;
}

// Fills a node the caller has already created and named. Text goes before the children, whatever
// its place was in a parsed source.
void ToNode(const XmlElement& element, pugi::xml_node node) {
    for (const auto& [key, value] : element.attributes) node.append_attribute(key.c_str()).set_value(value.c_str());
    if (!element.text.empty()) node.append_child(pugi::node_pcdata).set_value(element.text.c_str());
    for (const XmlElement& child : element.children) ToNode(child, node.append_child(child.name.c_str()));
}

}  // namespace

XmlElement& XmlElement::Add(std::string childName) {
    // The returned reference points into the children vector, so a later Add on this same element
    // can invalidate it.
    children.push_back(XmlElement{std::move(childName)});
    return children.back();
}

XmlElement& XmlElement::SetAttribute(std::string key, std::string value) {
    auto it = std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == key; });
    // An existing key keeps its position and only its value changes, so keys set through here stay
    // unique.
    if (it != attributes.end())
        it->second = std::move(value);
    else
        attributes.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::optional<std::string> XmlElement::Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key) return v;
    }
    return std::nullopt;
}

const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const XmlElement& c : children) {
        if (c.name == childName) return &c;
    }
    return nullptr;
}

XmlElement ParseXml(std::string_view text) {
    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8);
    if (!result) {
        throw XmlError(std::string(result.description()) + " at byte " + std::to_string(result.offset));
    }
    const pugi::xml_node root = doc.document_element();
    if (!root) throw XmlError("the document has no root element");
    return FromNode(root);
}

std::string WriteXml(const XmlElement& root) {
    pugi::xml_document doc;
    // The declaration has to be the document's first node, so it is appended before the root.
    auto declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("utf-8");
    ToNode(root, doc.append_child(root.name.c_str()));
    std::ostringstream out;
    doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace engine
