#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Expected.hpp"
#include "platform/web/ScreenFit.hpp"

namespace vl {

struct DrawList;
struct DrawItem;
struct SpriteSheet;
class WebFont;

// Draws a DrawList with WebGL 1 (OpenGL ES 2) into the page's canvas, at the canvas's real
// resolution: pictures are sampled nearest, so pixel art stays sharp at any scale; texts are
// rasterised at the real size. Quads are batched while they share a texture.
class WebRenderer {
public:
    // The canvas is named by a CSS selector ("#canvas"). Texts are skipped without a font.
    static Expected<std::unique_ptr<WebRenderer>> Create(const std::string& canvas,
                                                         std::unique_ptr<WebFont> font);
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    // Clears the canvas (bars black, the screen the list's background) and draws the list.
    void Draw(const DrawList& list, const ScreenFit& fit, int pixelWidth, int pixelHeight);
    // After the browser has restored a lost context: every GL object is made again when next needed.
    void ContextRestored();
    std::size_t LastQuads() const { return lastQuads_; }
    // The pixels the browser really gave the canvas's drawing buffer (it may give fewer than asked).
    void DrawingBufferSize(int& width, int& height) const;

private:
    struct Texture {
        unsigned id = 0;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };
    struct Vertex {
        float x, y, u, v;
        std::uint8_t r, g, b, a;
    };
    WebRenderer() = default;
    bool MakeProgram();
    Texture Upload(const std::uint8_t* rgba, int width, int height);
    const Texture* SheetTexture(const SpriteSheet& sheet, bool white);
    const Texture* TextTexture(const DrawItem& item, int pixels, int boxWidth);
    void Quad(const Texture& texture, const std::array<Vec2, 4>& corners, float u0, float v0, float u1,
              float v1, const Color& color);
    void FlushBatch();
    void DrawItemNow(const DrawItem& item, const ScreenFit& fit);
    void ForgetUnused();
    void ForgetAll();

    int context_ = 0;
    std::unique_ptr<WebFont> font_;
    unsigned program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int viewportUniform_ = -1;
    int maxTextureSize_ = 2048;
    Texture white_;
    std::unordered_map<std::uint64_t, Texture> sheets_;       // by sheet version, normal pictures
    std::unordered_map<std::uint64_t, Texture> whiteSheets_;  // the flat white copies for the flash
    std::unordered_map<std::string, Texture> texts_;
    std::vector<Vertex> batch_;
    unsigned batchTexture_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t quads_ = 0, lastQuads_ = 0;
};

}  // namespace vl
