/*
 * Turns a filter text such as C0 = 1 AND C1 < 5 into a tree of conditions and tests a room's
 * properties against it. Parse splits the text into tokens, builds the tree by recursive descent
 * and gives nullopt unless the whole text fits the grammar. Matches then walks the tree without
 * changing it, so one parsed filter can be tested against many rooms.
 */
#include "server/relay/lobby_filter.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "engine/net/wire/relay_protocol.h"

namespace server::relay {

namespace {

constexpr std::size_t kMaxText = engine::relay::kMaxFilterBytes;
// Limits nesting by parentheses and NOT, counted together: 16 levels pass and a 17th fails. Chains
// of AND and OR do not count, as the parser builds them in a loop; kMaxText bounds their length.
constexpr int kMaxDepth = 16;

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Between, And, Or, Not, True };

}  // namespace

// A comparison uses key and a, with b for Between only. And and Or use left and right, Not uses
// left alone, and True uses none of them.
struct LobbyFilter::Node {
    Op op = Op::True;
    std::string key;
    Value a, b;
    std::shared_ptr<const Node> left, right;
};

namespace {

struct Token {
    enum class Kind { Word, Number, Text, Symbol, End } kind = Kind::End;
    std::string text;
    std::int64_t number = 0;
};

// Returns false at the first character or literal it cannot read. On success the list ends with an
// End token, which lets the parser look at the current token without a bounds check.
bool Tokenize(std::string_view s, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        // The cast matters: the cctype functions are undefined for negative values, which a plain
        // char can hold for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < s.size() && std::isalnum(static_cast<unsigned char>(s[j]))) ++j;
            std::string word(s.substr(i, j - i));
            // Makes keywords and keys case-insensitive: "c0 = 1 and c1 = 2" reads like its
            // upper-case form. Quoted text keeps its case.
            for (char& ch : word) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            out.push_back({Token::Kind::Word, word});
            i = j;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            std::size_t j = i + 1;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            Token t{Token::Kind::Number};
            auto [end, ec] = std::from_chars(s.data() + i, s.data() + j, t.number);
            // A number outside the 64-bit range fails the whole filter instead of being clamped.
            if (ec != std::errc() || end != s.data() + j) return false;
            out.push_back(t);
            i = j;
        } else if (c == '"' || c == '\'') {
            // The text runs to the next quote of the same kind, with no escapes. The other kind
            // may stand inside, as in "it's", and an empty pair gives an empty text.
            const std::size_t j = s.find(c, i + 1);
            if (j == std::string_view::npos) return false;
            out.push_back({Token::Kind::Text, std::string(s.substr(i + 1, j - i - 1))});
            i = j + 1;
        } else if (c == '<' || c == '>' || c == '!') {
            std::string sym(1, c);
            // Takes the second character of <=, >=, != or <>, leaving i on it; the step below then
            // moves past the symbol.
            if (i + 1 < s.size() && (s[i + 1] == '=' || (c == '<' && s[i + 1] == '>'))) sym += s[++i];
            if (sym == "!") return false;
            out.push_back({Token::Kind::Symbol, sym});
            ++i;
        } else if (c == '=' || c == '(' || c == ')') {
            out.push_back({Token::Kind::Symbol, std::string(1, c)});
            ++i;
        } else {
            return false;
        }
    }
    out.push_back({Token::Kind::End});
    return true;
}

// One method per level of binding: Condition for OR, Term for AND, Factor for NOT and parentheses.
// So "C0 = 1 OR C1 = 2 AND C2 = 3" groups the last two first. A null node means failure and is
// passed straight up; at_ is not moved back, so a failed parser cannot be used again.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::shared_ptr<const LobbyFilter::Node> Condition(int depth) {
        if (depth > kMaxDepth) return nullptr;
        auto left = Term(depth);
        while (left && IsWord("OR")) {
            ++at_;
            auto right = Term(depth);
            if (!right) return nullptr;
            left = Join(Op::Or, left, right);
        }
        return left;
    }
    // Condition stops at the first token it cannot use, so the caller must check this: "C0 = 1 C1
    // = 2" yields a valid first node with tokens left over.
    bool AtEnd() const { return t_[at_].kind == Token::Kind::End; }

private:
    using NodePtr = std::shared_ptr<const LobbyFilter::Node>;

    NodePtr Term(int depth) {
        auto left = Factor(depth);
        while (left && IsWord("AND")) {
            ++at_;
            auto right = Factor(depth);
            if (!right) return nullptr;
            left = Join(Op::And, left, right);
        }
        return left;
    }
    NodePtr Factor(int depth) {
        if (depth > kMaxDepth) return nullptr;
        if (IsWord("NOT")) {
            ++at_;
            // Negates the next factor only: "NOT C0 = 1 AND C1 = 2" means (NOT C0 = 1) AND C1 = 2.
            auto inner = Factor(depth + 1);
            return inner ? Join(Op::Not, inner, nullptr) : nullptr;
        }
        if (IsSymbol("(")) {
            ++at_;
            auto inner = Condition(depth + 1);
            if (!inner || !IsSymbol(")")) return nullptr;
            ++at_;
            return inner;
        }
        return Comparison();
    }
    NodePtr Comparison() {
        const Token& key = t_[at_];
        // Only C0 to C9 are keys; C10 is three characters long and is refused.
        if (key.kind != Token::Kind::Word || key.text.size() != 2 || key.text[0] != 'C' ||
            !std::isdigit(static_cast<unsigned char>(key.text[1])))
            return nullptr;
        ++at_;
        auto node = std::make_shared<LobbyFilter::Node>();
        node->key = key.text;
        if (IsWord("BETWEEN")) {
            ++at_;
            node->op = Op::Between;
            // The AND between the bounds is consumed here, so Term never takes it for a join: "C0
            // BETWEEN 1 AND 5 AND C1 = 2" is two conditions.
            if (!ReadValue(node->a) || !IsWord("AND")) return nullptr;
            ++at_;
            if (!ReadValue(node->b)) return nullptr;
            return node;
        }
        const Token& op = t_[at_];
        if (op.kind != Token::Kind::Symbol) return nullptr;
        if (op.text == "=")
            node->op = Op::Eq;
        else if (op.text == "<>" || op.text == "!=")
            node->op = Op::Ne;
        else if (op.text == "<")
            node->op = Op::Lt;
        else if (op.text == "<=")
            node->op = Op::Le;
        else if (op.text == ">")
            node->op = Op::Gt;
        else if (op.text == ">=")
            node->op = Op::Ge;
        else
            return nullptr;
        ++at_;
        if (!ReadValue(node->a)) return nullptr;
        return node;
    }
    // Accepts literals only, so one property cannot be compared with another: "C0 = C1" fails. On
    // failure, v and at_ stay as they were.
    bool ReadValue(LobbyFilter::Value& v) {
        const Token& t = t_[at_];
        if (t.kind == Token::Kind::Number)
            v = t.number;
        else if (t.kind == Token::Kind::Text)
            v = t.text;
        else
            return false;
        ++at_;
        return true;
    }
    static NodePtr Join(Op op, NodePtr left, NodePtr right) {
        auto node = std::make_shared<LobbyFilter::Node>();
        node->op = op;
        node->left = std::move(left);
        node->right = std::move(right);
        return node;
    }
    // at_ advances only past a token that has been recognised, never past End, so this index stays
    // in range.
    bool IsWord(std::string_view w) const { return t_[at_].kind == Token::Kind::Word && t_[at_].text == w; }
    bool IsSymbol(std::string_view s) const { return t_[at_].kind == Token::Kind::Symbol && t_[at_].text == s; }

    std::vector<Token> t_;
    std::size_t at_ = 0;
};

/// -1, 0 or 1; nullopt when the two cannot be compared.
std::optional<int> Compare(const LobbyFilter::Value& x, const LobbyFilter::Value& y) {
    // A number and a text are never converted to each other: 5 and '5' cannot be compared.
    if (x.index() != y.index()) return std::nullopt;
    if (auto* a = std::get_if<std::int64_t>(&x)) {
        const std::int64_t b = std::get<std::int64_t>(y);
        return *a < b ? -1 : *a > b ? 1 : 0;
    }
    // Texts compare byte by byte and with case, so '10' sorts before '9'.
    const int c = std::get<std::string>(x).compare(std::get<std::string>(y));
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool Evaluate(const LobbyFilter::Node& n, const LobbyFilter::Properties& room) {
    switch (n.op) {
        case Op::True:
            return true;
        case Op::And:
            return Evaluate(*n.left, room) && Evaluate(*n.right, room);
        case Op::Or:
            return Evaluate(*n.left, room) || Evaluate(*n.right, room);
        // Also turns a failed lookup into a match: "NOT C0 = 1" accepts a room without C0, while
        // "C0 <> 1" does not.
        case Op::Not:
            return !Evaluate(*n.left, room);
        default:
            break;
    }
    auto it = room.find(n.key);
    // A missing property fails every comparison, Ne included, and so does one of another type
    // below.
    if (it == room.end()) return false;
    const auto c = Compare(it->second, n.a);
    if (!c) return false;
    switch (n.op) {
        case Op::Eq:
            return *c == 0;
        case Op::Ne:
            return *c != 0;
        case Op::Lt:
            return *c < 0;
        case Op::Le:
            return *c <= 0;
        case Op::Gt:
            return *c > 0;
        case Op::Ge:
            return *c >= 0;
        case Op::Between: {
            // Both bounds are included: 1 AND 5 accepts 1 and 5. Bounds in reverse order, or an
            // upper bound of another type, match nothing.
            const auto upper = Compare(it->second, n.b);
            return *c >= 0 && upper && *upper <= 0;
        }
        default:
            return false;
    }
}

}  // namespace

std::optional<LobbyFilter> LobbyFilter::Parse(std::string_view text) {
    if (text.size() > kMaxText) return std::nullopt;
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens)) return std::nullopt;
    LobbyFilter filter;
    // End alone means an empty or blank text, which becomes a True node and matches every room.
    if (tokens.size() == 1) {
        filter.root_ = std::make_shared<Node>();
        return filter;
    }
    Parser parser(std::move(tokens));
    filter.root_ = parser.Condition(0);
    if (!filter.root_ || !parser.AtEnd()) return std::nullopt;
    return filter;
}

// A filter without a tree matches no room, unlike one parsed from blank text.
bool LobbyFilter::Matches(const Properties& room) const { return root_ && Evaluate(*root_, room); }

}  // namespace server::relay
