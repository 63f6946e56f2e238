#include "numtab/check/statement_labels.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace numtab::check {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_letter(char c) {
  return c >= 'A' && c <= 'Z';
}

// The reader walks names and parentheses a byte at a time in most
// statements: one table look-up a byte instead of a chain of tests.
constexpr std::array<bool, 256> kNameChar = [] {
  std::array<bool, 256> name{};
  for (int c = 0; c < 256; ++c) {
    name[static_cast<std::size_t>(c)] =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
  }
  return name;
}();

bool is_name_char(char c) {
  return kNameChar[static_cast<unsigned char>(c)];
}

// +1 for an opening parenthesis, -1 for a closing one: the depth changes
// without a branch on every byte.
constexpr std::array<std::int8_t, 256> kDepthStep = [] {
  std::array<std::int8_t, 256> step{};
  step['('] = 1;
  step[')'] = -1;
  return step;
}();

int depth_step(char c) {
  return kDepthStep[static_cast<unsigned char>(c)];
}

// END alone, or END PROGRAM / SUBROUTINE / FUNCTION / BLOCK DATA with an
// optional name.
bool is_end_text(std::string_view text) {
  if (!text.starts_with("END")) return false;
  if (text.size() == 3) return true;
  for (const std::string_view kind :
       {"ENDPROGRAM", "ENDSUBROUTINE", "ENDFUNCTION", "ENDBLOCKDATA"}) {
    if (!text.starts_with(kind)) continue;
    const std::string_view name = text.substr(kind.size());
    if (name.empty()) return true;
    if (!is_letter(name.front())) return false;
    for (const char c : name) {
      if (!is_name_char(c)) return false;
    }
    return true;
  }
  return false;
}

// A run of characters [begin, end) of the statement's text.
struct Span {
  std::size_t begin;
  std::size_t end;
};

// Reads one statement's text; positions of characters map back to the
// source for the references found.
class StatementReader {
 public:
  StatementReader(const Statement& statement, StatementLabels& labels)
      : text_(statement.text), statement_(statement), labels_(labels) {}

  void read() {
    // FORMAT (...) to the end: "FORMAT(1)=2" assigns to an array.
    if (starts_with(0, "FORMAT(")) {
      const std::size_t close = closing_paren(6);
      labels_.is_format = close == npos || close + 1 == text_.size();
    }
    if (labels_.is_format) {
      labels_.kind = StatementKind::format;
      return;
    }
    std::size_t at = construct_name_end(0);
    // A logical IF's statement is read in turn, in a loop rather than by
    // recursion, so that "IF(X)IF(X)..." costs no stack.
    for (;;) {
      if (!starts_with(at, "IF(")) break;
      const std::size_t close = closing_paren(at + 2);
      if (close == npos || close + 1 == text_.size() || text_[close + 1] == '=') return;
      if (text_.substr(close + 1) == "THEN") {
        labels_.kind = StatementKind::block_if;
        return;
      }
      at = close + 1;
      if (is_digit(text_[at])) {
        labels_.kind = StatementKind::arithmetic_if;
        read_label_list(Span{at, text_.size()}, ReferenceKind::arithmetic_if);
        return;
      }
      ++labels_.logical_ifs;
    }
    read_simple(at);
  }

 private:
  // Most tests fail on the first letter, before any call to compare.
  bool starts_with(std::size_t at, std::string_view prefix) const {
    return at < text_.size() && text_[at] == prefix.front() && text_.substr(at).starts_with(prefix);
  }

  std::size_t digits_end(std::size_t at) const {
    while (at < text_.size() && is_digit(text_[at])) ++at;
    return at;
  }

  std::size_t name_end(std::size_t at) const {
    if (at >= text_.size() || !is_letter(text_[at])) return at;
    while (at < text_.size() && is_name_char(text_[at])) ++at;
    return at;
  }

  bool all_digits(Span span) const {
    return span.begin < span.end && digits_end(span.begin) == span.end;
  }

  // The parenthesis that closes the one at `open`; npos when unbalanced.
  std::size_t closing_paren(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < text_.size(); ++i) {
      depth += depth_step(text_[i]);
      if (depth == 0 && text_[i] == ')') return i;
    }
    return npos;
  }

  // Past "NAME:" that names a construct ("OUTER:DOI=1,N"); `at` when
  // there is none.
  std::size_t construct_name_end(std::size_t at) const {
    const std::size_t name = name_end(at);
    if (name == at || name + 1 >= text_.size() || text_[name] != ':' || text_[name + 1] == ':') {
      return at;
    }
    return name + 1;
  }

  // Whether the text from `at` is empty or one name: what may follow
  // END IF, END DO or ELSE in a named construct.
  bool name_or_nothing(std::size_t at) const {
    return at >= text_.size() || name_end(at) == text_.size();
  }

  // The first `c`, not a parenthesis, at parenthesis depth 0 in
  // [from, end of text). Most statements hold few of them: each is found
  // by a search, and only the bytes before it are counted for the depth.
  std::size_t find_top_level(std::size_t from, char c) const {
    int depth = 0;
    std::size_t counted = from;
    for (std::size_t at = text_.find(c, from); at != npos; at = text_.find(c, at + 1)) {
      for (; counted < at; ++counted) depth += depth_step(text_[counted]);
      if (depth == 0) return at;
    }
    return npos;
  }

  // The comma-separated items between the parentheses at `open` and `close`.
  // Calls visit(index, item) for each, without storing them.
  template <class Visitor>
  void for_each_item(std::size_t open, std::size_t close, Visitor visit) const {
    int depth = 0;
    std::size_t begin = open + 1;
    std::size_t index = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
      if (text_[i] == '(') ++depth;
      if (text_[i] == ')') --depth;
      if (depth == 0 && text_[i] == ',') {
        visit(index++, Span{begin, i});
        begin = i + 1;
      }
    }
    visit(index, Span{begin, close});
  }

  void add(Span digits, ReferenceKind kind) {
    std::size_t first = digits.begin;
    while (first + 1 < digits.end && text_[first] == '0') ++first;
    const SourcePosition at = statement_.position(digits.begin);
    LabelValue value = 0;
    if (digits.end - first > 5) {
      value = kTooLongLabel;
      Finding too_long = make_finding(FindingCode::label_too_long, at);
      too_long.digits = ShownDigits(text_.substr(first, digits.end - first));
      labels_.findings.push_back(too_long);
    } else {
      for (std::size_t i = first; i < digits.end; ++i) {
        value = value * 10 + static_cast<LabelValue>(text_[i] - '0');
      }
    }
    labels_.references.push_back({value, at, kind});
  }

  // "n1,n2,n3" filling the whole span; nothing unless every item is a label.
  void read_label_list(Span list, ReferenceKind kind) {
    std::vector<Span> labels;
    std::size_t begin = list.begin;
    for (;;) {
      const std::size_t end = digits_end(begin);
      if (end == begin) return;
      labels.push_back({begin, end});
      if (end == list.end) break;
      if (text_[end] != ',') return;
      begin = end + 1;
    }
    for (const Span& label : labels) add(label, kind);
  }

  // A statement that is not a logical IF.
  void read_simple(std::size_t at) {
    if (at >= text_.size()) return;
    // Only these letters begin a statement that can reference a label or
    // matters to the flow of control: most statements are done with here.
    switch (text_[at]) {
      case 'A':
      case 'B':
      case 'C':
      case 'D':
      case 'E':
      case 'F':
      case 'G':
      case 'I':
      case 'L':
      case 'N':
      case 'O':
      case 'P':
      case 'R':
      case 'S':
      case 'W':
        break;
      default:
        return;
    }
    if (starts_with(at, "DO") && read_do(at + 2)) return;
    // Anything else with "=" outside parentheses is an assignment, or a
    // declaration with "::".
    if (find_top_level(at, '=') != npos) {
      if (text_.find("::", at) != npos && is_declaration(at)) {
        labels_.kind = StatementKind::declaration;
      }
      return;
    }
    if (starts_with(at, "GOTO")) {
      read_go_to(at + 4);
    } else if (starts_with(at, "ASSIGN")) {
      read_assign(at + 6);
    } else if (starts_with(at, "CALL")) {
      read_call(at + 4);
    } else if (!read_flow_keyword(at)) {
      read_input_output(at);
      if (is_declaration(at)) labels_.kind = StatementKind::declaration;
    }
  }

  // END IF, END DO, ELSE IF, ELSE, RETURN, STOP and END: what they are;
  // false for any other statement.
  bool read_flow_keyword(std::size_t at) {
    const char first = text_[at];
    if (first != 'E' && first != 'R' && first != 'S') return false;
    StatementKind kind = StatementKind::other;
    if (starts_with(at, "ENDIF") && name_or_nothing(at + 5)) {
      kind = StatementKind::end_if;
    } else if (starts_with(at, "ENDDO") && name_or_nothing(at + 5)) {
      kind = StatementKind::end_do;
    } else if (starts_with(at, "ELSEIF(")) {
      const std::size_t close = closing_paren(at + 6);
      if (close == npos || !starts_with(close + 1, "THEN") || !name_or_nothing(close + 5)) {
        return false;
      }
      kind = StatementKind::else_if;
    } else if (starts_with(at, "ELSE") && !starts_with(at, "ELSEWHERE") &&
               name_or_nothing(at + 4)) {
      kind = StatementKind::else_block;
    } else if (starts_with(at, "RETURN")) {
      kind = StatementKind::return_statement;
    } else if (starts_with(at, "STOP")) {
      kind = StatementKind::stop;
    } else if (is_end_text(text_.substr(at))) {
      kind = StatementKind::end;
    } else {
      return false;
    }
    labels_.kind = kind;
    return true;
  }

  // Whether the statement at `at`, which is no assignment, starts with a
  // keyword of a statement that is not executable.
  bool is_declaration(std::size_t at) const {
    static constexpr std::array<std::string_view, 27> kKeywords = {
        "INTEGER",   "REAL",      "DOUBLEPRECISION", "DOUBLECOMPLEX", "COMPLEX",  "LOGICAL",
        "CHARACTER", "DIMENSION", "COMMON",          "EQUIVALENCE",   "EXTERNAL", "INTRINSIC",
        "SAVE",      "DATA",      "PARAMETER",       "IMPLICIT",      "PROGRAM",  "SUBROUTINE",
        "FUNCTION",  "BLOCKDATA", "ENTRY",           "NAMELIST",      "POINTER",  "ALLOCATABLE",
        "OPTIONAL",  "INTENT",    "RECURSIVE"};
    for (const std::string_view keyword : kKeywords) {
      if (starts_with(at, keyword)) return true;
    }
    return false;
  }

  // A DO statement after its "DO"; false when the text is not one (an
  // assignment "DO10I=1.5", or DOUBLE PRECISION).
  bool read_do(std::size_t at) {
    const std::size_t label_end = digits_end(at);
    std::size_t rest = label_end;
    if (label_end != at && rest < text_.size() && text_[rest] == ',') ++rest;
    bool is_do = false;
    if (rest == text_.size()) {
      is_do = label_end == at;  // DO alone: a loop without end condition
    } else if (starts_with(rest, "WHILE(")) {
      is_do = closing_paren(rest + 5) + 1 == text_.size();
    } else {
      const std::size_t equals = find_top_level(rest, '=');
      // DO 10 I = 1.5 is an assignment: the comma makes the loop.
      is_do = equals != npos && name_end(rest) == equals && equals != rest &&
              find_top_level(equals + 1, ',') != npos;
    }
    if (!is_do) return false;
    if (label_end != at) add({at, label_end}, ReferenceKind::do_loop);
    labels_.kind = label_end == at ? StatementKind::block_do : StatementKind::do_loop;
    return true;
  }

  void read_go_to(std::size_t at) {
    if (at >= text_.size()) return;
    if (is_digit(text_[at])) {
      if (digits_end(at) == text_.size()) {
        labels_.kind = StatementKind::go_to;
        add({at, text_.size()}, ReferenceKind::go_to);
      }
      return;
    }
    if (text_[at] == '(') {
      const std::size_t close = closing_paren(at);
      if (close == npos) return;
      labels_.kind = StatementKind::computed_go_to;
      read_label_list({at + 1, close}, ReferenceKind::computed_go_to);
      return;
    }
    std::size_t list = name_end(at);
    if (list == at) return;
    if (list == text_.size()) {
      labels_.kind = StatementKind::assigned_go_to;
      return;
    }
    if (text_[list] == ',') ++list;
    if (list < text_.size() && text_[list] == '(' && closing_paren(list) + 1 == text_.size()) {
      labels_.kind = StatementKind::assigned_go_to;
      read_label_list({list + 1, text_.size() - 1}, ReferenceKind::assigned_go_to);
    }
  }

  void read_assign(std::size_t at) {
    const std::size_t label_end = digits_end(at);
    if (label_end == at || !starts_with(label_end, "TO")) return;
    const std::size_t variable = label_end + 2;
    if (name_end(variable) != variable && name_end(variable) == text_.size()) {
      add({at, label_end}, ReferenceKind::assign);
    }
  }

  void read_call(std::size_t at) {
    const std::size_t open = name_end(at);
    if (open == at || open >= text_.size() || text_[open] != '(') return;
    const std::size_t close = closing_paren(open);
    if (close == npos) return;
    for_each_item(open, close, [this](std::size_t, Span item) {
      if (item.end - item.begin < 2) return;
      const char mark = text_[item.begin];
      if ((mark == '*' || mark == '&') && all_digits({item.begin + 1, item.end})) {
        add({item.begin + 1, item.end}, ReferenceKind::alternate_return);
      }
    });
  }

  void read_input_output(std::size_t at) {
    static constexpr std::array<std::string_view, 8> kControlled = {
        "READ", "WRITE", "OPEN", "CLOSE", "INQUIRE", "REWIND", "BACKSPACE", "ENDFILE"};
    for (const std::string_view keyword : kControlled) {
      if (!starts_with(at, keyword)) continue;
      const std::size_t open = at + keyword.size();
      const bool data_transfer = keyword == "READ" || keyword == "WRITE";
      if (open < text_.size() && text_[open] == '(') {
        read_control_list(open, data_transfer);
        return;
      }
      break;
    }
    for (const std::string_view keyword : {"READ", "PRINT", "PUNCH"}) {
      if (!starts_with(at, keyword)) continue;
      const std::size_t label = at + std::string_view(keyword).size();
      const std::size_t label_end = digits_end(label);
      if (label_end != label && (label_end == text_.size() || text_[label_end] == ',')) {
        add({label, label_end}, ReferenceKind::format);
      }
      return;
    }
  }

  void read_control_list(std::size_t open, bool data_transfer) {
    const std::size_t close = closing_paren(open);
    if (close == npos) return;
    struct Specifier {
      std::string_view name;
      ReferenceKind kind;
    };
    static constexpr std::array<Specifier, 4> kSpecifiers = {{{"ERR=", ReferenceKind::err},
                                                              {"END=", ReferenceKind::end},
                                                              {"EOR=", ReferenceKind::eor},
                                                              {"FMT=", ReferenceKind::format}}};
    for_each_item(open, close, [this, data_transfer](std::size_t index, Span item) {
      if (data_transfer && index == 1 && all_digits(item)) {
        add(item, ReferenceKind::format);
        return;
      }
      for (const Specifier& specifier : kSpecifiers) {
        if (specifier.kind == ReferenceKind::format && !data_transfer) continue;
        const Span value{item.begin + specifier.name.size(), item.end};
        if (starts_with(item.begin, specifier.name) && all_digits(value)) {
          add(value, specifier.kind);
        }
      }
    });
  }

  std::string_view text_;
  const Statement& statement_;
  StatementLabels& labels_;
};

}  // namespace

void find_statement_labels(const Statement& statement, StatementLabels& labels) {
  labels.is_format = false;
  labels.kind = StatementKind::other;
  labels.logical_ifs = 0;
  labels.references.clear();
  labels.findings.clear();
  StatementReader(statement, labels).read();
}

bool is_end_statement(const Statement& statement) {
  return is_end_text(statement.text);
}

}  // namespace numtab::check
