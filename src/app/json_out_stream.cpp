/*
 * Sends each JSON piece to a stream, which must outlive the writer.
 */
#include "app/json_out.h"

#include <ostream>

namespace glisse {

JsonOut::JsonOut(std::ostream& out)
    : write_([&out](std::string_view piece) {
        out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      }) {}

}  // namespace glisse
