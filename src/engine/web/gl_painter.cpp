/*
 * Draws textured and plain quads through OpenGL ES, gathering vertices until the texture changes
 * or the batch is full. A frame runs Begin, then Quad and Fill in painting order, then End, which
 * sends what is left. The constructor leaves the program, both buffers and the vertex layout
 * bound, and Flush relies on that, so other code sharing the context must not change them.
 * Textures are uploaded at first use and kept by picture address for later frames.
 */
#include "engine/web/gl_painter.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// x, y, u, v, then the premultiplied colour.
constexpr int kFloatsPerVertex = 8;
constexpr int kMostQuads = 4096;  // per batch; the indices fit 16 bits

// Positions come in output pixels with y downward and leave in clip space: in an output 1000 high,
// y 0 maps to 1, y 500 to 0 and y 1000 to -1.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 tint;
uniform vec2 outputSize;
varying vec2 vUv;
varying vec4 vTint;
void main() {
  vUv = uv;
  vTint = tint;
  gl_Position = vec4(position.x / outputSize.x * 2.0 - 1.0, 1.0 - position.y / outputSize.y * 2.0, 0, 1);
}
)";

// Textures hold premultiplied colour, so blending and filtering leave no dark fringes.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vTint;
void main() { gl_FragColor = texture2D(picture, vUv) * vTint; }
)";

unsigned Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "glisse: shader does not compile: %s\n", log);
  }
  return shader;
}

unsigned UploadTexture(int width, int height, const std::uint8_t* rgba) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The default minifying filter needs mipmaps, which aren't made here, and ES 2.0 samples
  // pictures whose sides aren't powers of two only with edge clamping. Without these settings such
  // textures would read as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return id;
}

void ClearTo(Color color) {
  glClearColor(color.r, color.g, color.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

GlPainter::GlPainter() {
  program_ = glCreateProgram();
  glAttachShader(program_, Compile(GL_VERTEX_SHADER, kVertexShader));
  glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, kFragmentShader));
  // Locations take effect at linking, so they are bound before it; the numbers match the vertex
  // attribute calls below.
  glBindAttribLocation(program_, 0, "position");
  glBindAttribLocation(program_, 1, "uv");
  glBindAttribLocation(program_, 2, "tint");
  glLinkProgram(program_);
  glUseProgram(program_);
  outputUniform_ = glGetUniformLocation(program_, "outputSize");
  glUniform1i(glGetUniformLocation(program_, "picture"), 0);

  std::vector<std::uint16_t> indices;
  indices.reserve(kMostQuads * 6);
  for (int quad = 0; quad < kMostQuads; ++quad) {
    // The last quad starts at vertex 4095 * 4 = 16380 and ends at 16383, within 16 bits.
    const auto first = static_cast<std::uint16_t>(quad * 4);
    for (int corner : {0, 1, 2, 0, 2, 3})
      indices.push_back(static_cast<std::uint16_t>(first + corner));
  }
  glGenBuffers(1, &indexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint16_t), indices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &vertexBuffer_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  // The pointer calls record the buffer bound to GL_ARRAY_BUFFER at that moment, so vertexBuffer_
  // has to be bound first.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(4 * sizeof(float)));

  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // WebGL's UNPACK_PREMULTIPLY_ALPHA_WEBGL: pictures are stored straight, drawn premultiplied.
  constexpr GLenum kUnpackPremultiplyAlpha = 0x9241;
  glPixelStorei(kUnpackPremultiplyAlpha, GL_TRUE);
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = UploadTexture(1, 1, white);
  glEnable(GL_BLEND);
  // The colour already carries its alpha, so the source factor is one; GL_SRC_ALPHA would apply
  // alpha twice.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  vertices_.reserve(kMostQuads * 4 * kFloatsPerVertex);
}

GlPainter::~GlPainter() {
  for (const auto& entry : textures_)
    glDeleteTextures(1, &entry.second.id);
  glDeleteTextures(1, &white_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteProgram(program_);
}

void GlPainter::Begin(int outputWidth, int outputHeight, const int view[4], Color bars,
                      Color background) {
  ++frame_;
  glViewport(0, 0, outputWidth, outputHeight);
  glUniform2f(outputUniform_, static_cast<float>(outputWidth), static_cast<float>(outputHeight));
  // glClear obeys the scissor, which an earlier Begin leaves on, so it goes off for the bars to
  // cover the whole output.
  glDisable(GL_SCISSOR_TEST);
  ClearTo(bars);
  // The scissor stays on after Begin and clips the quads to the view. A view at y 100, 600 high,
  // in an output of 1000 starts at row 300.
  glEnable(GL_SCISSOR_TEST);
  // GL counts scissor rows from the bottom.
  glScissor(view[0], outputHeight - view[1] - view[3], view[2], view[3]);
  ClearTo(background);
}

unsigned GlPainter::TextureFor(const std::shared_ptr<const ImageData>& image) {
  auto found = textures_.find(image.get());
  if (found != textures_.end() && found->second.image.lock() != image) {
    glDeleteTextures(1, &found->second.id);  // a new picture at a freed one's address
    textures_.erase(found);
    found = textures_.end();
  }
  if (found == textures_.end()) {
    if (image->width <= 0 || image->height <= 0 ||
        image->rgba.size() < static_cast<std::size_t>(image->width) * image->height * 4) {
      // 0 names no uploaded texture, so Quad takes it as nothing to draw.
      return 0;
    }
    const unsigned id = UploadTexture(image->width, image->height, image->rgba.data());
    found = textures_.emplace(image.get(), Texture{image, id, 0}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.id;
}

void GlPainter::Quad(const std::shared_ptr<const ImageData>& image, const Vec2 corners[4],
                     Color tint) {
  if (const unsigned texture = image ? TextureFor(image) : 0) Push(texture, corners, tint);
}

void GlPainter::Fill(const Vec2 corners[4], Color color) {
  Push(white_, corners, color);
}

void GlPainter::Push(unsigned texture, const Vec2 corners[4], Color tint) {
  // Flush draws with batchTexture_, so it runs before the new texture is stored. The limit is 4096
  // * 4 * 8 = 131072 floats, beyond which the index buffer has no entries.
  if (texture != batchTexture_ ||
      vertices_.size() >= static_cast<std::size_t>(kMostQuads) * 4 * kFloatsPerVertex) {
    Flush();
    batchTexture_ = texture;
  }
  const float a = Clamp01(tint.a);
  // Premultiplies the tint to suit the blend: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
  const float r = Clamp01(tint.r) * a, g = Clamp01(tint.g) * a, b = Clamp01(tint.b) * a;
  // Sets the order of the corners: the picture's first row runs from corner 0 to 1, its last from
  // corner 3 to 2.
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int corner = 0; corner < 4; ++corner) {
    vertices_.insert(vertices_.end(), {corners[corner].x, corners[corner].y, uv[corner][0],
                                       uv[corner][1], r, g, b, a});
  }
}

void GlPainter::Flush() {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(float), vertices_.data(), GL_STREAM_DRAW);
  const auto quads = static_cast<GLsizei>(vertices_.size() / (4 * kFloatsPerVertex));
  glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
  vertices_.clear();
}

void GlPainter::End() {
  Flush();
  batchTexture_ = 0;
}

// With unusedFrames 60, a texture last used in frame 100 goes once frame_ reaches 161; one whose
// picture is gone goes at once. Call this after End, as waiting vertices rely on a texture id
// alone.
void GlPainter::EvictUnused(std::uint64_t unusedFrames) {
  std::erase_if(textures_, [&](const auto& entry) {
    const Texture& texture = entry.second;
    const bool drop = texture.image.expired() || frame_ - texture.lastUsed > unusedFrames;
    if (drop) glDeleteTextures(1, &texture.id);
    return drop;
  });
}

void GlPainter::ForgetLostContext() {
  // The ids ended with the context, so they are dropped without being deleted. The zeroes leave
  // the destructor nothing to delete, since GL ignores 0; only the constructor builds these
  // objects again.
  textures_.clear();
  program_ = vertexBuffer_ = indexBuffer_ = white_ = 0;
}

}  // namespace engine
