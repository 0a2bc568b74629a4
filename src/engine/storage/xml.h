#pragma once
// XML for small records the game keeps in files of its own: a plain element tree, read from and
// written to UTF-8 text. Attributes and children keep their order. Comments, processing
// instructions and namespace declarations carry no meaning here; text is the element's own
// character data, without that of its children.
//
//   engine::XmlElement root{"Scores"};
//   root.Add("Score").SetAttribute("name", "Ada").Add("Kills").text = "12";
//   engine::WriteFileAtomic(file, engine::WriteXml(root));

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Text that is not well-formed XML; the message says where.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;

    /// Appends a child and gives it.
    XmlElement& Add(std::string childName);
    XmlElement& SetAttribute(std::string key, std::string value);
    /// The attribute's value; none when it is missing.
    std::optional<std::string> Attribute(std::string_view key) const;
    /// The first child of that name; none when there is none.
    const XmlElement* Child(std::string_view childName) const;
};

/// The document's root element. Throws XmlError.
XmlElement ParseXml(std::string_view text);
/// The element as a document: an XML declaration and the tree, indented.
std::string WriteXml(const XmlElement& root);

}  // namespace engine
