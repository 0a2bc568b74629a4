/*
 * Visits the variant with one overload per alternative, so the stored type alone picks the format:
 * a bool true becomes "True", while an int 1 becomes "1".
 */
#include "game/foundation/any_value.h"

#include "engine/text/number_text.h"

namespace foundation {

std::string ToText(const AnyValue& value) {
    struct Visitor {
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(int n) const { return std::to_string(n); }
        std::string operator()(std::int64_t n) const { return std::to_string(n); }
        std::string operator()(float f) const { return engine::NumberText::FormatFloat(f); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

}  // namespace foundation
