// The resource-script reader: a tokenizer and a statement-by-statement parser.
#include "tools/rc/script.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace {

enum class Kind { Number, String, Word, Comma, Open, Close, End };

struct Token {
  Kind kind;
  std::string text;     // a word as written; a string's bytes (UTF-8)
  std::uint32_t value;  // a number's value
  bool wide;            // a number with the L suffix, or an L"..." string
  int line;
};

std::string Upper(std::string word) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return word;
}

class Tokenizer {
 public:
  Tokenizer(const std::string& text, const std::string& file) : text_(text), file_(file) {}

  std::vector<Token> All() {
    std::vector<Token> tokens;
    for (Token token = Next(); token.kind != Kind::End; token = Next()) tokens.push_back(token);
    tokens.push_back({Kind::End, "", 0, false, line_});
    return tokens;
  }

 private:
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

  [[noreturn]] void Fail(const std::string& message) const { throw ScriptError(file_, line_, message); }

  void SkipSpaceAndComments() {
    for (;;) {
      const char c = Peek();
      if (c == '\n') {
        ++line_;
        ++at_;
        lineStart_ = true;
      } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f') {
        ++at_;
      } else if (c == '/' && Peek(1) == '/') {
        while (at_ < text_.size() && Peek() != '\n') ++at_;
      } else if (c == '/' && Peek(1) == '*') {
        at_ += 2;
        while (at_ < text_.size() && !(Peek() == '*' && Peek(1) == '/')) {
          if (Peek() == '\n') ++line_;
          ++at_;
        }
        if (at_ >= text_.size()) Fail("comment not closed");
        at_ += 2;
      } else if (c == '#' && lineStart_) {
        Directive();
      } else {
        return;
      }
    }
  }

  // Only the code-page pragma is allowed, which says how the script's text is
  // encoded; this reader takes UTF-8 whatever it says.
  void Directive() {
    const std::size_t end = text_.find('\n', at_);
    std::string directive = text_.substr(at_, end == std::string::npos ? std::string::npos : end - at_);
    directive.erase(std::remove_if(directive.begin(), directive.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r'; }),
                    directive.end());
    if (!directive.starts_with("#pragmacode_page(")) Fail("preprocessor line not supported: " + directive);
    at_ = end == std::string::npos ? text_.size() : end;
  }

  Token Next() {
    SkipSpaceAndComments();
    lineStart_ = false;
    const int line = line_;
    const char c = Peek();
    if (c == '\0') return {Kind::End, "", 0, false, line};
    if (c == ',') return ++at_, Token{Kind::Comma, ",", 0, false, line};
    if (c == '{') return ++at_, Token{Kind::Open, "{", 0, false, line};
    if (c == '}') return ++at_, Token{Kind::Close, "}", 0, false, line};
    if ((c == 'L' || c == 'l') && Peek(1) == '"') {
      ++at_;
      Token token = String(line);
      token.wide = true;
      return token;
    }
    if (c == '"') return String(line);
    if (std::isdigit(static_cast<unsigned char>(c))) return Number(line);
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::string word;
      while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') word += text_[at_++];
      const std::string upper = Upper(word);
      if (upper == "BEGIN") return {Kind::Open, word, 0, false, line};
      if (upper == "END") return {Kind::Close, word, 0, false, line};
      return {Kind::Word, word, 0, false, line};
    }
    Fail(std::string("unexpected character '") + c + "'");
  }

  Token Number(int line) {
    std::string digits;
    while (std::isalnum(static_cast<unsigned char>(Peek()))) digits += text_[at_++];
    bool wide = false;
    while (!digits.empty() && (std::toupper(static_cast<unsigned char>(digits.back())) == 'L' ||
                               std::toupper(static_cast<unsigned char>(digits.back())) == 'U')) {
      wide = wide || std::toupper(static_cast<unsigned char>(digits.back())) == 'L';
      digits.pop_back();
    }
    const bool hex = digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
    const std::string body = hex ? digits.substr(2) : digits;
    const auto isDigit = [hex](char d) {
      return hex ? std::isxdigit(static_cast<unsigned char>(d)) != 0 : std::isdigit(static_cast<unsigned char>(d)) != 0;
    };
    if (body.empty() || !std::all_of(body.begin(), body.end(), isDigit) || body.size() > (hex ? 8u : 10u)) {
      Fail("malformed number '" + digits + "'");
    }
    const unsigned long long value = std::stoull(body, nullptr, hex ? 16 : 10);
    if (value > 0xFFFFFFFFull) Fail("number too large: " + digits);
    return {Kind::Number, digits, static_cast<std::uint32_t>(value), wide, line};
  }

  // A quoted string: "" stands for one quote, and the usual backslash escapes.
  Token String(int line) {
    ++at_;
    std::string bytes;
    for (;;) {
      const char c = Peek();
      if (c == '\0' || c == '\n') Fail("string not closed on its line");
      ++at_;
      if (c == '"') {
        if (Peek() != '"') break;
        ++at_;
        bytes += '"';
      } else if (c == '\\') {
        const char e = Peek();
        ++at_;
        switch (e) {
          case 'n': bytes += '\n'; break;
          case 't': bytes += '\t'; break;
          case 'r': bytes += '\r'; break;
          case 'a': bytes += '\a'; break;
          case '0': bytes += '\0'; break;
          case '\\': bytes += '\\'; break;
          case '"': bytes += '"'; break;
          default: Fail(std::string("unknown escape '\\") + e + "' in string");
        }
      } else {
        bytes += c;
      }
    }
    return {Kind::String, bytes, 0, false, line};
  }

  const std::string& text_;
  const std::string& file_;
  std::size_t at_ = 0;
  int line_ = 1;
  bool lineStart_ = true;
};

std::u32string DecodeUtf8(const std::string& bytes, const std::string& file, int line) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= bytes.size() + (extra == 0 ? 1 : 0)) {
      throw ScriptError(file, line, "string is not valid UTF-8");
    }
    char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) throw ScriptError(file, line, "string is not valid UTF-8");
      code = code << 6 | (next & 0x3Fu);
    }
    text += code;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return text;
}

// Words that may follow a resource's type and change nothing here.
const std::set<std::string> MemoryFlags = {"PRELOAD", "LOADONCALL", "FIXED", "MOVEABLE", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED"};

// RT_MANIFEST, the type of the resource Windows reads the program's manifest from.
constexpr std::uint32_t ManifestType = 24;

// Standard resource types that this reader does not build.
const std::set<std::string> UnsupportedTypes = {"BITMAP",  "CURSOR",  "DIALOG",       "DIALOGEX", "MENU",
                                                "MENUEX",  "RCDATA",  "FONT",     "MESSAGETABLE",
                                                "HTML",    "DLGINIT", "TEXTINCLUDE",  "TOOLBAR",  "SHMENUBAR"};

class Parser {
 public:
  Parser(std::vector<Token> tokens, const std::string& file) : tokens_(std::move(tokens)), file_(file) {}

  ResourceScript Script() {
    while (Peek().kind != Kind::End) Statement();
    return std::move(script_);
  }

 private:
  const Token& Peek(std::size_t ahead = 0) const { return tokens_[std::min(at_ + ahead, tokens_.size() - 1)]; }
  const Token& Take() { return tokens_[std::min(at_++, tokens_.size() - 1)]; }
  bool PeekWord(const char* word, std::size_t ahead = 0) const {
    return Peek(ahead).kind == Kind::Word && Upper(Peek(ahead).text) == word;
  }

  [[noreturn]] void Fail(const Token& near, const std::string& message) const {
    throw ScriptError(file_, near.line, message);
  }

  static std::string Describe(const Token& token) {
    switch (token.kind) {
      case Kind::End: return "the end of the script";
      case Kind::String: return "\"" + token.text + "\"";
      default: return "'" + token.text + "'";
    }
  }

  const Token& Expect(Kind kind, const char* what) {
    if (Peek().kind != kind) Fail(Peek(), std::string("expected ") + what + ", found " + Describe(Peek()));
    return Take();
  }

  std::uint16_t Id(const char* what) {
    const Token& token = Expect(Kind::Number, what);
    if (token.value > 0xFFFF) Fail(token, std::string(what) + " " + token.text + " does not fit 16 bits");
    return static_cast<std::uint16_t>(token.value);
  }

  void SkipComma() {
    if (Peek().kind == Kind::Comma) Take();
  }

  ScriptKey Key(const Token& token) {
    if (token.kind == Kind::Number) {
      if (token.value > 0xFFFF) Fail(token, "resource id " + token.text + " does not fit 16 bits");
      return {static_cast<std::uint16_t>(token.value), ""};
    }
    return {std::nullopt, token.text};
  }

  // Optional statements between a resource's head and its BEGIN.
  void SkipOptions() {
    for (;;) {
      if (Peek().kind == Kind::Word && MemoryFlags.contains(Upper(Peek().text))) {
        Take();
      } else if (PeekWord("CHARACTERISTICS") || PeekWord("VERSION")) {
        Take();
        Expect(Kind::Number, "a number");
      } else if (PeekWord("LANGUAGE")) {
        Language();
      } else {
        return;
      }
    }
  }

  void Language() {
    Take();
    Expect(Kind::Number, "a language number");
    Expect(Kind::Comma, "','");
    Expect(Kind::Number, "a sublanguage number");
  }

  void Statement() {
    if (PeekWord("LANGUAGE")) return Language();
    if (PeekWord("STRINGTABLE")) return StringTable();
    const Token& name = Peek();
    if (name.kind != Kind::Number && name.kind != Kind::Word) {
      Fail(name, "expected a resource id or name, found " + Describe(name));
    }
    Take();
    const Token& type = Peek();
    if (type.kind != Kind::Number && type.kind != Kind::Word) {
      Fail(type, "expected a resource type after " + Describe(name) + ", found " + Describe(type));
    }
    Take();
    const std::string typeWord = type.kind == Kind::Word ? Upper(type.text) : "";
    if (typeWord == "ACCELERATORS") return Accelerators(name);
    if (typeWord == "ICON") return Icon(name);
    if (typeWord == "VERSIONINFO") return SkipVersionInfo(type);
    if ((type.kind == Kind::Number && type.value == ManifestType) || typeWord == "RT_MANIFEST") return SkipManifest();
    if (UnsupportedTypes.contains(typeWord)) Fail(type, "resource type " + type.text + " is not supported");
    Data(name, type);
  }

  // The version block is for Windows' own file properties (Explorer, Task
  // Manager); windres builds it there, and no other build has a use for it.
  // Its fixed statements (FILEVERSION 0,1,0,0 and the like) and its nested
  // BLOCKs are read over, the nesting checked, nothing kept.
  void SkipVersionInfo(const Token& type) {
    while (Peek().kind != Kind::Open) {
      if (Peek().kind == Kind::End || Peek().kind == Kind::Close) {
        Fail(Peek(), "expected the VERSIONINFO block's BEGIN or '{', found " + Describe(Peek()));
      }
      Take();
    }
    int depth = 0;
    do {
      const Token& token = Take();
      if (token.kind == Kind::End) Fail(token, "the " + type.text + " block is not closed");
      if (token.kind == Kind::Open) ++depth;
      if (token.kind == Kind::Close) --depth;
    } while (depth > 0);
  }

  // The manifest is for Windows' loader (DPI awareness, the controls' theme,
  // the systems supported), which reads it from the program's own resources
  // before it starts; no other build has a loader to read it, so only its
  // file name is read over.
  void SkipManifest() {
    SkipOptions();
    Expect(Kind::String, "the manifest's file name");
  }

  void CheckUnique(const Token& near, const std::string& what, bool taken) const {
    if (taken) Fail(near, what + " is defined twice");
  }

  void StringTable() {
    Take();
    SkipOptions();
    Expect(Kind::Open, "BEGIN or '{'");
    while (Peek().kind != Kind::Close) {
      const Token& idToken = Peek();
      const std::uint16_t id = Id("a string id");
      SkipComma();
      const Token& text = Expect(Kind::String, "the string's text");
      CheckUnique(idToken, "string " + std::to_string(id),
                  std::any_of(script_.strings.begin(), script_.strings.end(),
                              [id](const ScriptString& s) { return s.id == id; }));
      script_.strings.push_back({id, DecodeUtf8(text.text, file_, text.line), idToken.line});
    }
    Take();
  }

  void Accelerators(const Token& nameToken) {
    ScriptAcceleratorTable table{Key(nameToken), {}, nameToken.line};
    CheckUnique(nameToken, "accelerator table " + table.name.Spelled(),
                std::any_of(script_.accelerators.begin(), script_.accelerators.end(),
                            [&](const ScriptAcceleratorTable& t) { return t.name == table.name; }));
    SkipOptions();
    Expect(Kind::Open, "BEGIN or '{'");
    while (Peek().kind != Kind::Close) table.entries.push_back(Accelerator());
    Take();
    script_.accelerators.push_back(std::move(table));
  }

  // event, id [, option]...: the event is a key's character in quotes ("^A"
  // for Control+A as a character) or its code.
  ScriptAccelerator Accelerator() {
    const Token& event = Peek();
    if (event.kind != Kind::String && event.kind != Kind::Number) {
      Fail(event, "expected an accelerator's key, found " + Describe(event));
    }
    Take();
    Expect(Kind::Comma, "',' after the key");
    const std::uint16_t command = Id("a command id");
    std::uint8_t flags = 0;
    bool ascii = false;
    while (Peek().kind == Kind::Comma) {
      Take();
      const Token& option = Expect(Kind::Word, "an accelerator option");
      const std::string word = Upper(option.text);
      if (word == "VIRTKEY") flags |= 0x01;
      else if (word == "NOINVERT") flags |= 0x02;
      else if (word == "SHIFT") flags |= 0x04;
      else if (word == "CONTROL") flags |= 0x08;
      else if (word == "ALT") flags |= 0x10;
      else if (word == "ASCII") ascii = true;
      else Fail(option, "unknown accelerator option " + option.text);
    }
    const bool virtualKey = (flags & 0x01) != 0;
    if (virtualKey && ascii) Fail(event, "an accelerator cannot be both VIRTKEY and ASCII");
    if (!virtualKey && (flags & 0x0C) != 0) Fail(event, "SHIFT and CONTROL need VIRTKEY");
    std::uint16_t key = 0;
    if (event.kind == Kind::Number) {
      if (event.value > 0xFFFF) Fail(event, "key code " + event.text + " does not fit 16 bits");
      key = static_cast<std::uint16_t>(event.value);
    } else if (event.text.size() == 2 && event.text[0] == '^' && std::isalpha(static_cast<unsigned char>(event.text[1]))) {
      if (virtualKey) Fail(event, "a \"^\" key is a character and cannot be VIRTKEY");
      key = static_cast<std::uint16_t>(std::toupper(static_cast<unsigned char>(event.text[1])) - 'A' + 1);
    } else if (event.text.size() == 1 && static_cast<unsigned char>(event.text[0]) < 0x80) {
      const auto c = static_cast<unsigned char>(event.text[0]);
      key = static_cast<std::uint16_t>(virtualKey ? std::toupper(c) : c);
    } else {
      Fail(event, "an accelerator's key is one character, \"^\" and a letter, or a number");
    }
    return {flags, key, command};
  }

  void Icon(const Token& nameToken) {
    ScriptIcon icon{Key(nameToken), "", nameToken.line};
    CheckUnique(nameToken, "icon " + icon.name.Spelled(),
                std::any_of(script_.icons.begin(), script_.icons.end(),
                            [&](const ScriptIcon& i) { return i.name == icon.name; }));
    SkipOptions();
    icon.file = Expect(Kind::String, "the icon's file name").text;
    script_.icons.push_back(std::move(icon));
  }

  void Data(const Token& nameToken, const Token& typeToken) {
    ScriptData data{Key(typeToken), Key(nameToken), std::nullopt, {}, nameToken.line};
    CheckUnique(nameToken, typeToken.text + " resource " + data.name.Spelled(),
                std::any_of(script_.data.begin(), script_.data.end(), [&](const ScriptData& d) {
                  return d.type.Spelled() == data.type.Spelled() && d.name == data.name;
                }));
    SkipOptions();
    if (Peek().kind == Kind::String) {
      data.file = Take().text;
    } else {
      Expect(Kind::Open, "a file name, or BEGIN or '{' and the resource's bytes");
      RawData(data.bytes);
    }
    script_.data.push_back(std::move(data));
  }

  // Numbers are 16-bit little-endian words (32-bit with the L suffix); strings
  // are their bytes (UTF-16 for L"..."), with no terminator.
  void RawData(std::vector<std::uint8_t>& bytes) {
    while (Peek().kind != Kind::Close) {
      const Token& item = Take();
      if (item.kind == Kind::Number) {
        if (!item.wide && item.value > 0xFFFF) Fail(item, item.text + " does not fit a 16-bit word; add L");
        for (int i = 0; i < (item.wide ? 4 : 2); ++i) bytes.push_back(static_cast<std::uint8_t>(item.value >> (8 * i)));
      } else if (item.kind == Kind::String && !item.wide) {
        bytes.insert(bytes.end(), item.text.begin(), item.text.end());
      } else if (item.kind == Kind::String) {
        for (char32_t c : DecodeUtf8(item.text, file_, item.line)) {
          if (c > 0xFFFF) Fail(item, "characters beyond U+FFFF are not supported in data");
          bytes.push_back(static_cast<std::uint8_t>(c));
          bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
      } else {
        Fail(item, "expected a number or a string in the resource's bytes, found " + Describe(item));
      }
      SkipComma();
    }
    Take();
  }

  std::vector<Token> tokens_;
  const std::string& file_;
  std::size_t at_ = 0;
  ResourceScript script_;
};

}  // namespace

ResourceScript ParseScript(const std::string& text, const std::string& file) {
  return Parser(Tokenizer(text, file).All(), file).Script();
}
