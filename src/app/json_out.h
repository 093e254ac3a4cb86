// A small streaming JSON writer for the command-line tools and the web page's probe: it
// places the commas and escapes strings, so every command prints well-formed JSON. The
// stream constructor lives in json_out_stream.cpp, which the web build leaves out: it would
// bring iostreams in.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace glisse {

class JsonOut {
 public:
  explicit JsonOut(std::ostream& out);
  // Appends to `out`.
  explicit JsonOut(std::string& out)
      : write_([&out](std::string_view piece) { out.append(piece); }) {}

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

  std::function<void(std::string_view)> write_;
  std::vector<bool> needsComma_;  // one per open object or array
  bool afterKey_ = false;
};

}  // namespace glisse
