/*
 * Carries out the engine's drawing calls as OpenGL ES 2 calls on the current context. All programs
 * are linked with the same attribute slots, so DoDrawTriangles can feed any of them from one
 * Vertex layout. UseProgram records the program that later SetUniform and SetTexture calls write
 * to, through a cache of uniform locations. Creating, updating or sampling a texture leaves it
 * bound on unit 0, the unit that SetTexture returns to.
 */
#include "host/gles_gpu.h"

#include <GLES2/gl2.h>

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <iterator>

namespace host {

using namespace eng;

namespace {
GLint GlFilter(FilterMode f) { return f == FilterMode::Point ? GL_NEAREST : GL_LINEAR; }
// Core OpenGL ES 2 supports GL_REPEAT only on textures whose sides are powers of two.
GLint GlWrap(WrapMode w) { return w == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE; }

// Indexed by the BlendFactor numbering.
constexpr GLenum kFactors[] = {GL_ZERO,
                               GL_ONE,
                               GL_DST_COLOR,
                               GL_SRC_COLOR,
                               GL_ONE_MINUS_DST_COLOR,
                               GL_SRC_ALPHA,
                               GL_ONE_MINUS_SRC_COLOR,
                               GL_DST_ALPHA,
                               GL_ONE_MINUS_DST_ALPHA,
                               GL_SRC_ALPHA_SATURATE,
                               GL_ONE_MINUS_SRC_ALPHA};

GLenum GlFactor(BlendFactor f) {
    // The unsigned cast turns a negative value into a huge one, so a single comparison covers both
    // ends: 5 gives GL_SRC_ALPHA, while 11 is past the table and gives GL_ONE.
    auto i = static_cast<size_t>(f);
    return i < std::size(kFactors) ? kFactors[i] : GL_ONE;
}

GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    // A string_view need not end in a null, so the length is passed explicitly.
    GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Zero filling keeps the message a valid string even if the driver writes no log.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// CreateProgram binds the shader names to these slots and DoDrawTriangles fills them, so both have
// to use the same numbers.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };
}  // namespace

GlesGpu::GlesGpu() {
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The starting blend suits colours already multiplied by their alpha; it holds until the first
    // SetBlend.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Rows of pixels are taken as tightly packed, in uploads and in ReadPixels alike.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
}

GlesGpu::~GlesGpu() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

std::string GlesGpu::Describe() {
    auto str = [](GLenum e) {
        const GLubyte* s = glGetString(e);
        // glGetString gives null when it fails, for instance with no current context, and a
        // std::string cannot be built from that.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VENDOR) + " " + str(GL_RENDERER) + " " + str(GL_VERSION);
}

uint32_t GlesGpu::CreateTexture(int width, int height, const uint8_t* pixels, FilterMode filter, WrapMode wrap) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Null pixels reserve the storage but leave its contents undefined, which is how
    // CreateRenderTarget uses it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    SetSampling(t, filter, wrap);
    return t;
}

void GlesGpu::UpdateTexture(uint32_t texture, int x, int y, int width, int height, const uint8_t* pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void GlesGpu::SetSampling(uint32_t texture, FilterMode filter, WrapMode wrap) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default minifying filter expects mipmaps. Only level 0 is ever uploaded, so without
    // this line the texture would count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GlFilter(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(wrap));
}

void GlesGpu::DeleteTexture(uint32_t texture) {
    GLuint t = texture;
    glDeleteTextures(1, &t);
}

uint32_t GlesGpu::CreateRenderTarget(int width, int height, FilterMode filter, WrapMode wrap, uint32_t& colourTexture) {
    colourTexture = CreateTexture(width, height, nullptr, filter, wrap);
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    // The new framebuffer is still bound on return, so a caller has to bind the target it wants to
    // draw to next.
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colourTexture, 0);
    return fb;
}

void GlesGpu::DeleteRenderTarget(uint32_t target, uint32_t colourTexture) {
    GLuint fb = target;
    glDeleteFramebuffers(1, &fb);
    DeleteTexture(colourTexture);
}

// Target 0 is GL's default framebuffer, the window itself.
void GlesGpu::BindRenderTarget(uint32_t target) { glBindFramebuffer(GL_FRAMEBUFFER, target); }

void GlesGpu::SetViewport(const PixelRect& r) { glViewport(r.x, r.y, r.width, r.height); }

void GlesGpu::SetScissor(const std::optional<PixelRect>& r) {
    if (!r) return glDisable(GL_SCISSOR_TEST);
    // GL counts scissor and viewport rectangles from the bottom left, and both are passed on
    // unchanged.
    glEnable(GL_SCISSOR_TEST);
    glScissor(r->x, r->y, r->width, r->height);
}

void GlesGpu::Clear(vec4 c) {
    glClearColor(c.r, c.g, c.b, c.a);
    // glClear obeys the scissor rectangle but not the viewport, so a full clear needs the scissor
    // off.
    glClear(GL_COLOR_BUFFER_BIT);
}

uint32_t GlesGpu::CreateProgram(std::string_view vs, std::string_view fs, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // The vertex shader has already compiled by now and would leak without this.
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Attribute slots take effect only at linking, so they are bound before glLinkProgram.
    glBindAttribLocation(p, kPosition, "a_position");
    glBindAttribLocation(p, kUv, "a_uv");
    glBindAttribLocation(p, kColor, "a_color");
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
        error = std::string("link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void GlesGpu::DeleteProgram(uint32_t program) {
    // GL may hand the same number to a later program, which would then find this one's stale
    // locations.
    locations_.erase(program);
    if (program_ == program) program_ = 0;
    glDeleteProgram(program);
}

void GlesGpu::UseProgram(uint32_t program) {
    program_ = program;
    glUseProgram(program);
}

int GlesGpu::Location(std::string_view name) {
    // With no program in use the answer is -1, which the setters skip.
    if (!program_) return -1;
    auto& table = locations_[program_];
    auto it = table.find(name);
    if (it != table.end()) return it->second;
    // GL needs a null-terminated name, so the view is copied, but only on the first lookup of a
    // name in a program.
    std::string key(name);
    int location = glGetUniformLocation(program_, key.c_str());
    // A location of -1 is stored too, so a uniform the program lacks is asked for only once.
    table.emplace(std::move(key), location);
    return location;
}

void GlesGpu::SetUniform(std::string_view name, float value) {
    if (int l = Location(name); l >= 0) glUniform1f(l, value);
}

void GlesGpu::SetUniform(std::string_view name, vec4 value) {
    if (int l = Location(name); l >= 0) glUniform4f(l, value.x, value.y, value.z, value.w);
}

void GlesGpu::SetUniform(std::string_view name, const mat4& value) {
    // glm stores matrices by column as GL does, and OpenGL ES 2 accepts only GL_FALSE for the
    // transpose argument.
    if (int l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}

void GlesGpu::SetTexture(std::string_view name, int unit, uint32_t texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    // The texture is bound to the unit even if the program has no sampler of that name.
    glBindTexture(GL_TEXTURE_2D, texture);
    if (int l = Location(name); l >= 0) glUniform1i(l, unit);
    // Back to unit 0, so that a later CreateTexture or UpdateTexture does not replace the binding
    // of another unit.
    glActiveTexture(GL_TEXTURE0);
}

void GlesGpu::SetBlend(const BlendState& b) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GlFactor(b.srcColor), GlFactor(b.dstColor), GlFactor(b.srcAlpha), GlFactor(b.dstAlpha));
}

void GlesGpu::Finish() { glFinish(); }

void GlesGpu::ReadPixels(const PixelRect& r, uint8_t* out) {
    // Reads the bound framebuffer, bottom row first. The caller provides width * height * 4 bytes,
    // so a 2 by 2 rectangle needs 16.
    glReadPixels(r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
}

void GlesGpu::DoDrawTriangles(std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Each draw replaces the whole contents of both buffers, so nothing carries over from the draw
    // before.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(kPosition);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    // Each pointer call records the array buffer bound at that moment, so vertexBuffer_ has to be
    // bound by now. The last argument is a byte offset into it, not an address.
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    // With an element buffer bound, the null pointer means offset 0 in it. Indices have 16 bits,
    // so one draw can reach vertices 0 to 65535.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace host
