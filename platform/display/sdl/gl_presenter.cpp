/*
 * Draws a picture as one textured rectangle, with colour lookup and shrinking done in shaders.
 * `create` makes the context current, loads the entry points and turns down a processor renderer
 * unless accepted; `setUp` then builds the programs, textures and vertex pointers that later
 * frames reuse. `present` uploads the picture when it changed, sends the palette if there is one,
 * picks a program, draws and swaps. Texture unit 0 holds the picture and unit 1 the colours
 * throughout.
 */
#include "display/sdl/gl_presenter.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

namespace glimra {

namespace {

constexpr GLuint PlaceAttribute = 0;
constexpr GLuint TexelAttribute = 1;

constexpr const char* VertexShader = R"(#version 120
attribute vec2 place;
attribute vec2 texel;
varying vec2 at;
void main() {
    at = texel;
    gl_Position = vec4(place, 0.0, 1.0);
}
)";

// An 8-bit texel reads as slot / 255; the palette's texel for a slot is at its centre.
constexpr const char* SlotsShader = R"(#version 120
uniform sampler2D picture;
uniform sampler2D colours;
varying vec2 at;
void main() {
    float slot = texture2D(picture, at).r * 255.0;
    gl_FragColor = vec4(texture2D(colours, vec2((slot + 0.5) / 256.0, 0.5)).rgb, 1.0);
}
)";

constexpr const char* DirectShader = R"(#version 120
uniform sampler2D picture;
varying vec2 at;
void main() {
    gl_FragColor = vec4(texture2D(picture, at).rgb, 1.0);
}
)";

// On a window smaller than the picture, each window pixel is the average of the picture
// pixels its area covers (`footprint` of them across and down), each by its share: no
// stroke of a text is dropped as the nearest texel alone would drop it. Up to five picture
// pixels a side are read, which covers a window four times smaller than the picture. The
// colour of a texel comes first, as each program reads it.
constexpr const char* SlotColourAt = R"(#version 120
uniform sampler2D picture;
uniform sampler2D colours;
vec3 colourAt(vec2 texel) {
    float slot = texture2D(picture, texel).r * 255.0;
    return texture2D(colours, vec2((slot + 0.5) / 256.0, 0.5)).rgb;
}
)";
// Both heads carry the #version line, which GLSL wants before any other code, and define
// `colourAt` for the body joined after them.
constexpr const char* DirectColourAt = R"(#version 120
uniform sampler2D picture;
vec3 colourAt(vec2 texel) { return texture2D(picture, texel).rgb; }
)";
// A cell's share is its overlap with the window pixel's area, `from` to `to`. With 640 picture
// pixels on 320 window pixels the footprint is 2: the first window pixel has its centre at 1.0, so
// from = 0, to = 2, cells 0 and 1 count fully and cells 2 to 4 get nothing. A footprint of 4
// starting at 0.5 touches five cells, the outer two by half.
constexpr const char* ShrinkingShader = R"(
uniform vec2 pictureSize;
uniform vec2 footprint;
varying vec2 at;
void main() {
    vec2 from = at * pictureSize - footprint * 0.5;
    vec2 to = from + footprint;
    vec2 first = floor(from);
    vec3 sum = vec3(0.0);
    float shares = 0.0;
    for (int j = 0; j < 5; ++j) {
        float y = first.y + float(j);
        float down = max(0.0, min(to.y, y + 1.0) - max(from.y, y));
        for (int i = 0; i < 5; ++i) {
            float x = first.x + float(i);
            float share = down * max(0.0, min(to.x, x + 1.0) - max(from.x, x));
            if (share > 0.0) {
                sum += share * colourAt((vec2(x, y) + 0.5) / pictureSize);
                shares += share;
            }
        }
    }
    gl_FragColor = vec4(sum / max(shares, 1e-6), 1.0);
}
)";

// The screen's top row is the picture's first row: x, y on the display, then s, t.
constexpr std::array<GLfloat, 16> Quad = {
    -1.0f, 1.0f,  0.0f, 0.0f,  //
    -1.0f, -1.0f, 0.0f, 1.0f,  //
    1.0f,  1.0f,  1.0f, 0.0f,  //
    1.0f,  -1.0f, 1.0f, 1.0f,
};

// A context SDL made for a window it made for OpenGL.
class SdlGlContext final : public GlContext {
public:
    SdlGlContext(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    // The window is borrowed and stays open here; it must outlive this object, since the
    // presenter's destructor makes the context current on it once more.
    ~SdlGlContext() override { SDL_GL_DeleteContext(context_); }
    SdlGlContext(const SdlGlContext&) = delete;
    SdlGlContext& operator=(const SdlGlContext&) = delete;

    void makeCurrent() override { SDL_GL_MakeCurrent(window_, context_); }
    void swap() override { SDL_GL_SwapWindow(window_); }
    // The interval applies to the current context, so this comes after `makeCurrent`. A driver
    // that refuses to wait for the refresh gets an interval of 0, where swaps do not wait for it.
    void keepInStepWithRefresh() override {
        if (SDL_GL_SetSwapInterval(1) != 0) SDL_GL_SetSwapInterval(0);
    }
    void drawableSize(int& width, int& height) const override {
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
    void* procAddress(const char* name) const override { return SDL_GL_GetProcAddress(name); }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<GlPresenter> GlPresenter::create(SDL_Window* window, bool acceptProcessor,
                                                 std::string& why, bool& onProcessor) {
    onProcessor = false;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        why = "the window was not made for OpenGL";
        return nullptr;
    }
    // SDL reads these attributes when it creates the context, so they have to be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        why = std::string("no OpenGL context: ") + SDL_GetError();
        return nullptr;
    }
    return create(std::make_unique<SdlGlContext>(window, context), acceptProcessor, why,
                  onProcessor);
}

std::unique_ptr<GlPresenter> GlPresenter::create(std::unique_ptr<GlContext> context,
                                                 bool acceptProcessor, std::string& why,
                                                 bool& onProcessor) {
    onProcessor = false;
    std::unique_ptr<GlPresenter> presenter(new GlPresenter());
    presenter->context_ = std::move(context);
    presenter->context_->makeCurrent();
    std::string missing;
    std::optional<GlFunctions> gl = GlFunctions::load(*presenter->context_, missing);
    if (!gl) {
        why = "OpenGL lacks " + missing;
        return nullptr;
    }
    presenter->gl_ = *gl;
    const auto* name = reinterpret_cast<const char*>(presenter->gl_.GetString(GL_RENDERER));
    // A context that gives no renderer name counts as drawing on the processor, and null does not
    // reach the name check.
    if (!acceptProcessor && (name == nullptr || RendererRunsOnTheProcessor(name))) {
        onProcessor = true;
        why = std::string("OpenGL runs on the processor (") + (name != nullptr ? name : "unknown") +
              ")";
        return nullptr;
    }
    if (!presenter->setUp(why)) return nullptr;
    presenter->context_->keepInStepWithRefresh();
    return presenter;
}

// Copes with a set-up that stopped halfway: the function pointers are null until loaded, and names
// still 0 are ignored by OpenGL. The deletes run here, before the `context_` member itself is
// destroyed.
GlPresenter::~GlPresenter() {
    if (!context_) return;
    context_->makeCurrent();
    if (gl_.DeleteTextures != nullptr) {
        const std::array<GLuint, 2> textures = {picture_, colours_};
        gl_.DeleteTextures(2, textures.data());
    }
    if (gl_.DeleteProgram != nullptr)
        for (GLuint program :
             {slotsProgram_, directProgram_, slotsShrinkingProgram_, directShrinkingProgram_})
            gl_.DeleteProgram(program);
}

// Returns false at the first failure and leaves what was already made to the destructor. The loop
// below stops after 16 reads, so a context that keeps reporting errors cannot hold it forever.
bool GlPresenter::setUp(std::string& why) {
    // Errors left over from whoever used OpenGL before must not count as this set-up's.
    for (int left = 16; left > 0 && gl_.GetError() != GL_NO_ERROR; --left) {
    }
    auto compile = [&](GLenum kind, const char* source) -> GLuint {
        const GLuint shader = gl_.CreateShader(kind);
        gl_.ShaderSource(shader, 1, &source, nullptr);
        gl_.CompileShader(shader);
        GLint compiled = GL_FALSE;
        gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled == GL_TRUE) return shader;
        std::array<char, 512> log{};
        gl_.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        why = std::string("a shader does not compile: ") + log.data();
        gl_.DeleteShader(shader);
        return 0;
    };
    auto link = [&](const char* fragmentSource) -> GLuint {
        const GLuint vertex = compile(GL_VERTEX_SHADER, VertexShader);
        const GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource) : 0;
        if (fragment == 0) {
            if (vertex != 0) gl_.DeleteShader(vertex);
            return 0;
        }
        const GLuint program = gl_.CreateProgram();
        gl_.AttachShader(program, vertex);
        gl_.AttachShader(program, fragment);
        // Locations take effect at the next link, so they are bound before it; being fixed, they
        // let one set of vertex pointers serve the four programs.
        gl_.BindAttribLocation(program, PlaceAttribute, "place");
        gl_.BindAttribLocation(program, TexelAttribute, "texel");
        gl_.LinkProgram(program);
        // The program keeps them; they go with it.
        gl_.DeleteShader(vertex);
        gl_.DeleteShader(fragment);
        GLint linked = GL_FALSE;
        gl_.GetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE) return program;
        std::array<char, 512> log{};
        gl_.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        why = std::string("the shaders do not link: ") + log.data();
        gl_.DeleteProgram(program);
        return 0;
    };
    // Each program is linked only if the one before it succeeded. `why` thus keeps the first
    // error, and a last program other than 0 proves that the four exist.
    slotsProgram_ = link(SlotsShader);
    directProgram_ = slotsProgram_ != 0 ? link(DirectShader) : 0;
    const std::string slotsShrinking = std::string(SlotColourAt) + ShrinkingShader;
    const std::string directShrinking = std::string(DirectColourAt) + ShrinkingShader;
    slotsShrinkingProgram_ = directProgram_ != 0 ? link(slotsShrinking.c_str()) : 0;
    directShrinkingProgram_ = slotsShrinkingProgram_ != 0 ? link(directShrinking.c_str()) : 0;
    if (directShrinkingProgram_ == 0) return false;

    for (GLuint program :
         {slotsProgram_, directProgram_, slotsShrinkingProgram_, directShrinkingProgram_}) {
        // A uniform is set on the program in use and stays with it, so the texture units are given
        // once here and not per frame.
        gl_.UseProgram(program);
        gl_.Uniform1i(gl_.GetUniformLocation(program, "picture"), 0);
        const GLint colours = gl_.GetUniformLocation(program, "colours");
        if (colours >= 0) gl_.Uniform1i(colours, 1);
    }

    std::array<GLuint, 2> textures{};
    gl_.GenTextures(2, textures.data());
    picture_ = textures[0];
    colours_ = textures[1];
    // Slot numbers must never be blended: the nearest texel, always.
    for (GLuint texture : textures) {
        gl_.BindTexture(GL_TEXTURE_2D, texture);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // `colours_` is still bound, as the last texture of the loop. It gets storage without content,
    // which `sendPalette` fills; the picture gets its storage in `sendPicture`, once its size is
    // known.
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, SystemPalette::Size, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   nullptr);
    // Rows are read with no padding between them. With OpenGL's default alignment of 4, an 8-bit
    // row of 322 pixels would be taken as 324 bytes, and each following row would slide two
    // pixels.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // No vertex buffer is bound, so OpenGL keeps the address and reads `Quad` when drawing; the
    // array has to stay in place. The stride is four floats, with the texel pair starting at the
    // third.
    gl_.VertexAttribPointer(PlaceAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                            Quad.data());
    gl_.VertexAttribPointer(TexelAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(GLfloat),
                            Quad.data() + 2);
    gl_.EnableVertexAttribArray(PlaceAttribute);
    gl_.EnableVertexAttribArray(TexelAttribute);
    // Errors stay recorded until read, so this one check covers the calls since the loop at the
    // top.
    if (gl_.GetError() != GL_NO_ERROR) {
        why = "OpenGL refused to set up the textures";
        return false;
    }
    return true;
}

void GlPresenter::drawableSize(int& width, int& height) const {
    context_->drawableSize(width, height);
}

void GlPresenter::sendPicture(const Surface& pixels, bool slots) {
    const int width = pixels.width();
    const int height = pixels.height();
    // Storage is made anew only for another size or pixel format; otherwise the texels are
    // overwritten in place. The size starts at 0 by 0, so the first real picture gets storage.
    const bool sameShape =
        width == pictureWidth_ && height == pictureHeight_ && slots == pictureIsSlots_;
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, picture_);
    if (slots) {
        // A luminance texel gives its value in red, green and blue, so the shader finds the slot
        // in `.r`: slot 51 reads as 51 / 255 = 0.2, and times 255 that is 51 again.
        const std::uint8_t* data = pixels.row<std::uint8_t>(0);
        if (sameShape)
            gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_LUMINANCE, GL_UNSIGNED_BYTE,
                              data);
        else
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, width, height, 0, GL_LUMINANCE,
                           GL_UNSIGNED_BYTE, data);
    } else {
        // 0x00RRGGBB words are the bytes B, G, R, 0 in memory.
        const void* data = pixels.row<Pixel>(0);
        if (sameShape)
            gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                              data);
        else
            gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                           data);
    }
    pictureWidth_ = width;
    pictureHeight_ = height;
    pictureIsSlots_ = slots;
}

void GlPresenter::sendPalette(const SystemPalette& palette) {
    // The buffer keeps its size after the first call. Slot 3 fills bytes 12 to 15, in the R, G, B,
    // A order that the upload names.
    palette_.resize(4 * SystemPalette::Size);
    for (int slot = 0; slot < SystemPalette::Size; ++slot) {
        const Rgb c = palette.colour(slot);
        std::uint8_t* entry = &palette_[4 * static_cast<std::size_t>(slot)];
        entry[0] = c.r;
        entry[1] = c.g;
        entry[2] = c.b;
        entry[3] = 255;
    }
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, colours_);
    gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, SystemPalette::Size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                      palette_.data());
}

void GlPresenter::present(const Surface& pixels, std::uint64_t version,
                          const SystemPalette* palette, const Viewport& place) {
    context_->makeCurrent();
    const bool slots = palette != nullptr;
    // `version_` is empty before the first frame and so differs from any number, which makes that
    // frame upload. A change of size or of palette use also uploads, even under the same version.
    if (version_ != version || slots != pictureIsSlots_ || pictureWidth_ != pixels.width() ||
        pictureHeight_ != pixels.height()) {
        sendPicture(pixels, slots);
        version_ = version;
    }
    if (slots) sendPalette(*palette);

    // Asked for each frame, as the window may have been resized. The height also turns rows
    // counted from the top: in a window 600 high, a place at top 20 with height 500 starts 600 -
    // 20 - 500 = 80 from the bottom.
    int width = 0;
    int height = 0;
    drawableSize(width, height);
    gl_.Viewport(0, 0, width, height);
    gl_.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
    // OpenGL counts rows from the bottom of the window.
    gl_.Viewport(place.left(), height - place.top() - place.height(), place.width(),
                 place.height());
    // One smaller side is enough for the averaging programs; a side that is enlarged then has a
    // footprint below 1.
    const bool shrinks = place.width() < pixels.width() || place.height() < pixels.height();
    if (shrinks) {
        const GLuint program = slots ? slotsShrinkingProgram_ : directShrinkingProgram_;
        gl_.UseProgram(program);
        // The picture pixels one window pixel covers, across and down.
        const auto across = static_cast<GLfloat>(pixels.width());
        const auto down = static_cast<GLfloat>(pixels.height());
        gl_.Uniform2f(gl_.GetUniformLocation(program, "pictureSize"), across, down);
        gl_.Uniform2f(gl_.GetUniformLocation(program, "footprint"),
                      across / static_cast<GLfloat>(std::max(1, place.width())),
                      down / static_cast<GLfloat>(std::max(1, place.height())));
    } else {
        gl_.UseProgram(slots ? slotsProgram_ : directProgram_);
    }
    // The uploads may be skipped or leave either unit active, so both textures are bound afresh
    // before the draw.
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, picture_);
    gl_.ActiveTexture(GL_TEXTURE1);
    gl_.BindTexture(GL_TEXTURE_2D, colours_);
    gl_.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    context_->swap();
}

}  // namespace glimra
