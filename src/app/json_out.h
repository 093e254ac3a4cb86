// A small streaming JSON writer for the command-line tools: it places the commas and
// escapes strings, so every command prints well-formed JSON.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace glisse {

class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : out_(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // The name of the next member of the enclosing object.
  void Key(std::string_view name);
  void String(std::string_view text);
  void Integer(std::int64_t value);
  void Number(double value);
  void Bool(bool value);
  void Null();

 private:
  void BeforeValue();
  void Escaped(std::string_view text);

  std::ostream& out_;
  std::vector<bool> needsComma_;  // one per open object or array
  bool afterKey_ = false;
};

}  // namespace glisse
