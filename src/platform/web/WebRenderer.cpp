/*
 * Turns a DrawList into WebGL calls, back to front in list order. Draw clears the canvas and hands
 * each visible item to DrawItemNow, which finds or makes a texture and passes four corners to
 * Quad. Quad gathers vertices until the texture changes or the batch is full, then FlushBatch
 * sends them in one call. The batch, the bound texture and batchTexture_ must agree, so code that
 * binds a texture flushes first. MakeProgram has to succeed before Draw does anything, and it runs
 * again after a lost context.
 */
#include "platform/web/WebRenderer.hpp"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/draw/DrawList.hpp"
#include "platform/web/WebFont.hpp"

namespace vl {

namespace {

// Rendered texts not drawn for this many frames are let go, so changing numbers do not pile up.
constexpr std::uint64_t kTextKeepFrames = 120;
// Quads per draw call: four vertices each must stay within 16-bit indices.
constexpr std::size_t kBatchQuads = 4096;

// Positions arrive in real pixels from the top left and leave in clip space, with y turned over.
// In an 800 by 600 viewport, (0, 0) becomes (-1, 1) and (800, 600) becomes (1, -1).
const char* const kVertexShader = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 tint;
uniform vec2 viewport;
varying vec2 vUv;
varying vec4 vTint;
void main() {
    vUv = uv;
    vTint = tint;
    gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0, 0.0, 1.0);
}
)";

// Multiplying by the tint lets one shader serve every kind of item: a white texel takes the tint's
// colour, and a white tint leaves a picture as it is.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D picture;
varying vec2 vUv;
varying vec4 vTint;
void main() {
    gl_FragColor = texture2D(picture, vUv) * vTint;
}
)";

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Returns 0 on failure, a name GL never gives to a shader, so the caller can test the result
// directly.
unsigned Compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Expected<std::unique_ptr<WebRenderer>> WebRenderer::Create(const std::string& canvas,
                                                           std::unique_ptr<WebFont> font) {
    using Result = Expected<std::unique_ptr<WebRenderer>>;
    // Depth and stencil are off because list order alone decides what covers what. The drawing
    // buffer is not preserved between frames, so each Draw must repaint the whole canvas.
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = false;
    attributes.depth = false;
    attributes.stencil = false;
    attributes.antialias = false;
    attributes.premultipliedAlpha = false;
    attributes.preserveDrawingBuffer = false;
    attributes.majorVersion = 1;
    // Plain WebGL 1 is all the renderer uses; turning on every extension the browser offers costs
    // tens of milliseconds at start on a phone.
    attributes.enableExtensionsByDefault = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvas.c_str(), &attributes);
    if (context <= 0) return Result::Fail("this browser cannot draw with WebGL");
    std::unique_ptr<WebRenderer> r(new WebRenderer());
    // Stored before MakeProgram can fail, so that the destructor of the half-made renderer still
    // destroys the context.
    r->context_ = static_cast<int>(context);
    r->font_ = std::move(font);
    emscripten_webgl_make_context_current(context);
    if (!r->MakeProgram()) return Result::Fail("the browser's WebGL cannot run the game's shader");
    return r;
}

// Textures are deleted while their context still exists; the context is destroyed last.
WebRenderer::~WebRenderer() {
    ForgetAll();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Builds all the GL state that stays fixed between frames. It needs the context to be current and
// is used both at creation and after a restore, so whatever Draw relies on without setting it must
// be set here.
bool WebRenderer::MakeProgram() {
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations are fixed before linking, since a binding made later has no effect until the next
    // link. The numbers 0, 1 and 2 match the attribute pointers set below.
    glBindAttribLocation(program_, 0, "position");
    glBindAttribLocation(program_, 1, "uv");
    glBindAttribLocation(program_, 2, "tint");
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion, so the program keeps working and the shaders
    // go when it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) return false;
    glUseProgram(program_);
    viewportUniform_ = glGetUniformLocation(program_, "viewport");
    // A uniform is set on the program in use, hence after glUseProgram. The sampler reads texture
    // unit 0, the default unit, which nothing here changes.
    glUniform1i(glGetUniformLocation(program_, "picture"), 0);

    // Every batch is quads, so one index buffer of 0 1 2, 0 2 3 (and on) serves them all.
    std::vector<std::uint16_t> indices;
    indices.reserve(kBatchQuads * 6);
    for (std::size_t q = 0; q < kBatchQuads; ++q) {
        // Quad 1 starts at vertex 4 and gets 4 5 6, 4 6 7. The last quad starts at 16380 and ends
        // at 16383, well within 16 bits.
        const auto v = static_cast<std::uint16_t>(q * 4);
        for (const int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(static_cast<std::uint16_t>(v + k));
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    // This buffer stays bound from here on: the attribute pointers take the buffer bound when they
    // are set, and FlushBatch refills whichever one is bound.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised, so bytes 0 to 255 reach the shader as 0 to 1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnable(GL_BLEND);
    // Blending expects straight alpha, so textures and tints must not have their colour multiplied
    // by alpha beforehand.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Read before the first Upload, which checks sizes against it.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // A single white pixel lets plain fills go through the same shader and batch as pictures.
    const std::uint8_t opaque[4] = {255, 255, 255, 255};
    white_ = Upload(opaque, 1, 1);
    return white_.id != 0;
}

void WebRenderer::DrawingBufferSize(int& width, int& height) const {
    emscripten_webgl_get_drawing_buffer_size(context_, &width, &height);
}

void WebRenderer::ContextRestored() {
    // The old objects died with the old context: forget them without deleting.
    sheets_.clear();
    whiteSheets_.clear();
    texts_.clear();
    // Emptied before MakeProgram, whose Upload flushes the batch and would otherwise send old
    // vertices to the new context.
    batch_.clear();
    program_ = vertexBuffer_ = indexBuffer_ = 0;
    white_ = {};
    emscripten_webgl_make_context_current(context_);
    MakeProgram();
}

// Leaves white_, the program and the buffers alone; those go with the context.
void WebRenderer::ForgetAll() {
    auto drop = [](auto& textures) {
        for (auto& [key, t] : textures)
            glDeleteTextures(1, &t.id);
        textures.clear();
    };
    drop(sheets_);
    drop(whiteSheets_);
    drop(texts_);
}

// Returns a texture with id 0 when the size is empty or above the GPU's limit; callers test the id
// before drawing.
WebRenderer::Texture WebRenderer::Upload(const std::uint8_t* rgba, int width, int height) {
    Texture t;
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) return t;
    // The quads batched so far are drawn with the texture bound now, before the binding changes.
    FlushBatch();
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    batchTexture_ = 0;  // the binding changed under the batch
    t.width = width;
    t.height = height;
    t.lastUsed = frame_;
    return t;
}

// Cached by the sheet's version, so changed pixels are seen only under a new version. The result
// is null when the sheet has no usable texture.
const WebRenderer::Texture* WebRenderer::SheetTexture(const SpriteSheet& sheet, bool white) {
    auto& cache = white ? whiteSheets_ : sheets_;
    if (auto it = cache.find(sheet.version); it != cache.end()) return it->second.id ? &it->second : nullptr;
    Texture made;
    // The pixel count must match the stated size, or GL would read past the end of the bytes.
    if (sheet.atlasWidth > 0 && sheet.atlasHeight > 0 &&
        sheet.pixels.size() == static_cast<std::size_t>(sheet.atlasWidth) * sheet.atlasHeight) {
        // The sheet packs 0xRRGGBBAA; GL wants the bytes R, G, B, A in order.
        std::vector<std::uint8_t> bytes(sheet.pixels.size() * 4);
        for (std::size_t i = 0; i < sheet.pixels.size(); ++i) {
            const std::uint32_t p = sheet.pixels[i];
            const std::uint8_t alpha = p & 0xFF;
            // The hit flash is a flat white silhouette of the picture.
            const bool blank = white && alpha != 0;
            // 0x336699FF becomes 51, 102, 153, 255, or 255, 255, 255, 255 in the white copy. Alpha
            // is kept in both, so soft edges stay soft.
            bytes[i * 4 + 0] = blank ? 255 : static_cast<std::uint8_t>(p >> 24);
            bytes[i * 4 + 1] = blank ? 255 : static_cast<std::uint8_t>(p >> 16);
            bytes[i * 4 + 2] = blank ? 255 : static_cast<std::uint8_t>(p >> 8);
            bytes[i * 4 + 3] = alpha;
        }
        made = Upload(bytes.data(), sheet.atlasWidth, sheet.atlasHeight);
    }
    // A sheet that cannot be a texture is remembered as such, so it is not tried every frame.
    Texture& kept = cache.emplace(sheet.version, made).first->second;
    return kept.id ? &kept : nullptr;
}

const WebRenderer::Texture* WebRenderer::TextTexture(const DrawItem& item, int pixels, int boxWidth) {
    const float align = item.align == TextAlign::Left ? 0.0f : item.align == TextAlign::Right ? 1.0f : 0.5f;
    // The key holds everything that shapes the bitmap. Colour is left out because it is applied as
    // a tint, so one texture serves a text in any colour.
    const std::string key = std::to_string(pixels) + ' ' + std::to_string(boxWidth) + ' ' +
                            std::to_string(static_cast<int>(item.align)) + '\n' + item.text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.id ? &it->second : nullptr;
    }
    Texture made;
    if (font_) {
        const TextBitmap bitmap = font_->Render(item.text, pixels, boxWidth, align);
        // Colour starts as white and only alpha takes the coverage: 128 becomes 255, 255, 255,
        // 128.
        std::vector<std::uint8_t> bytes(bitmap.coverage.size() * 4, 255);
        for (std::size_t i = 0; i < bitmap.coverage.size(); ++i)
            bytes[i * 4 + 3] = bitmap.coverage[i];
        made = Upload(bytes.data(), bitmap.width, bitmap.height);
    }
    Texture& kept = texts_.emplace(key, made).first->second;
    return kept.id ? &kept : nullptr;
}

// Corners run from the picture's top left through top right and bottom right to bottom left; the
// index pattern splits the quad along the first and third.
void WebRenderer::Quad(const Texture& texture, const std::array<Vec2, 4>& c, float u0, float v0, float u1,
                       float v1, const Color& color) {
    // The flush comes before the bind, because waiting quads are drawn with whatever texture is
    // bound at that moment.
    if (texture.id != batchTexture_ || batch_.size() >= kBatchQuads * 4) {
        FlushBatch();
        glBindTexture(GL_TEXTURE_2D, texture.id);
        batchTexture_ = texture.id;
    }
    const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    batch_.push_back({c[0].x, c[0].y, u0, v0, r, g, b, a});
    batch_.push_back({c[1].x, c[1].y, u1, v0, r, g, b, a});
    batch_.push_back({c[2].x, c[2].y, u1, v1, r, g, b, a});
    batch_.push_back({c[3].x, c[3].y, u0, v1, r, g, b, a});
    ++quads_;
}

void WebRenderer::FlushBatch() {
    if (batch_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    // Four vertices make six indices, so 8 vertices draw 12. The null pointer means the start of
    // the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    batch_.clear();
}

void WebRenderer::DrawItemNow(const DrawItem& item, const ScreenFit& fit) {
    if (item.color.a <= 0) return;
    switch (item.kind) {
        case DrawItem::Kind::Fill:
            Quad(white_, ItemCorners(item, fit), 0, 0, 1, 1, item.color);
            break;
        case DrawItem::Kind::Sprite: {
            if (!item.sheet || item.srcW <= 0 || item.srcH <= 0) return;
            const Texture* t = SheetTexture(*item.sheet, item.white);
            if (!t) return;
            const float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
            // A 16-pixel cell at x 16 in a 64-pixel sheet spans u 0.25 to 0.5. Flipping swaps the
            // ends and leaves the corners in place.
            float u0 = static_cast<float>(item.srcX) / w, u1 = static_cast<float>(item.srcX + item.srcW) / w;
            float v0 = static_cast<float>(item.srcY) / h, v1 = static_cast<float>(item.srcY + item.srcH) / h;
            if (item.flipX) std::swap(u0, u1);
            if (item.flipY) std::swap(v0, v1);
            Quad(*t, ItemCorners(item, fit), u0, v0, u1, v1, item.color);
            break;
        }
        case DrawItem::Kind::Text: {
            if (item.text.empty()) return;
            // Rasterised at the real size and placed on whole real pixels, so it is as sharp as the screen.
            const int pixels = std::clamp(static_cast<int>(std::lround(item.fontPixels * fit.scale)), 4, 400);
            const int boxWidth = std::max(1, static_cast<int>(item.dest.width * fit.scale));
            const Texture* t = TextTexture(item, pixels, boxWidth);
            if (!t) return;
            // Back to logical units, so the text can be aligned within its box: 40 wide in a box
            // of 100 starts 30 in when centred.
            const float w = static_cast<float>(t->width) / fit.scale,
                        h = static_cast<float>(t->height) / fit.scale;
            float x = item.dest.x + (item.dest.width - w) * 0.5f;
            if (item.align == TextAlign::Left)
                x = item.dest.x;
            else if (item.align == TextAlign::Right)
                x = item.dest.x + item.dest.width - w;
            const Vec2 at = fit.ToReal({x, item.dest.y + (item.dest.height - h) * 0.5f});
            // With nearest sampling, an edge between pixels could drop or double a row of the
            // glyphs.
            const float left = std::round(at.x), top = std::round(at.y);
            const float right = left + static_cast<float>(t->width),
                        bottom = top + static_cast<float>(t->height);
            Quad(*t, {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}}, 0, 0, 1, 1,
                 item.color);
            break;
        }
    }
}

void WebRenderer::ForgetUnused() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A text last drawn on frame 100 survives frame 220 and goes on 221. lastUsed is never
        // ahead of frame_, so the unsigned difference cannot wrap.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void WebRenderer::Draw(const DrawList& list, const ScreenFit& fit, int pixelWidth, int pixelHeight) {
    if (!program_) return;
    ++frame_;
    quads_ = 0;
    emscripten_webgl_make_context_current(context_);
    glViewport(0, 0, pixelWidth, pixelHeight);
    glUniform2f(viewportUniform_, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // glClear obeys the scissor, and the previous frame left it on; the bars would otherwise not
    // be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The logical screen, in GL's bottom-up rows; nothing is drawn into the bars.
    const int x0 = static_cast<int>(fit.offsetX), y0 = static_cast<int>(fit.offsetY);
    const int w = static_cast<int>(std::lround(fit.logicalWidth * fit.scale));
    const int h = static_cast<int>(std::lround(fit.logicalHeight * fit.scale));
    glEnable(GL_SCISSOR_TEST);
    // GL counts from the bottom: with 1000 rows, an offset of 30 and a height of 900, the box
    // starts at row 70.
    glScissor(x0, pixelHeight - (y0 + h), w, h);
    glClearColor(list.background.r, list.background.g, list.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Forces the first quad to bind its texture; a deleted texture's id may since have been given
    // to a new one.
    batchTexture_ = 0;
    // What lies under a cover is neither drawn nor made into textures: a scene's first frame is its fade's
    // black.
    const ShownItems shown =
        FirstShownItem(list, static_cast<float>(fit.logicalWidth), static_cast<float>(fit.logicalHeight));
    for (std::size_t i = shown.first; i < list.items.size(); ++i)
        DrawItemNow(list.items[i], fit);
    FlushBatch();
    lastQuads_ = quads_;
    ForgetUnused();
}

}  // namespace vl
