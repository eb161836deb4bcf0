// Window tests: a real SDL window on the display (under Xvfb in CI), or on
// SDL's offscreen driver where no display is set.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/pointer_input.h"
#include "engine/input/text_input.h"
#include "engine/layout/canvas.h"
#include "engine/layout/clip_rect.h"
#include "engine/layout/layout_rect.h"
#include "engine/layout/stack_layout.h"
#include "engine/scene/engine.h"
#include "engine/scene/group_visibility.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_fonts.h"
#include "engine/widgets/image.h"
#include "engine/widgets/mesh_modifier.h"
#include "engine/widgets/sprite_registry.h"
#include "engine/widgets/text_label.h"
#include "platform/fs/file_system.h"
#include "platform/time/clock.h"
#include "testing/engine/hook_recorder.h"
#include "testing/engine/keyboard.h"
#include "testing/engine/place.h"
#include "testing/engine/pointer.h"
#include "testing/fs/temporary_folder.h"
#include "testing/sdl/window_settings.h"

namespace engine::sdl {
namespace {

// As an image's colour it leaves a sprite's own colours as they are, and as a vertex colour it
// lets a modifier's colour through unchanged.
constexpr Color kWhite{1, 1, 1, 1};

// Channels are ints rather than bytes, so sums such as red plus blue (up to 510) and differences
// come out as plain numbers and print as numbers.
struct Pixel {
    int r, g, b, a;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows the four
// channels instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Pixel& p) {
    return out << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// Rows are stored from the top with four bytes a pixel and no padding: in a 360 wide frame, (70,
// 100) starts at byte (100 * 360 + 70) * 4 = 144280. The position must lie inside the image, as
// nothing checks it here.
Pixel At(const SpriteImage& image, int x, int y) {
    const std::uint8_t* p = image.pixels.data() + (std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

SdlSettings TestSettings() { return test_kit::sdl::WindowTestSettings("window test"); }

// Opens a window with an engine and an empty canvas for each test. Tests build objects under
// `root`, run a frame through the engine's loop and then read the backend's pixels or the recorded
// events.
class WindowTest : public ::testing::Test {
protected:
    // Can be called again within a test, but the old engine must be reset first, because it was
    // built on the backend that this replaces. `root` is cleared at once so that a skip leaves no
    // pointer into an engine that is gone.
    void Open(SdlSettings settings = TestSettings()) {
        root = nullptr;
        try {
            backend.emplace(std::move(settings));
        } catch (const BackendError& error) {
            // The macro returns from Open only. Called from SetUp, it keeps the test body from
            // running; called from a body, the body must check IsSkipped itself. Other exceptions
            // are not caught and fail the test.
            GTEST_SKIP() << "no window: " << error.what();
        }
        engine.emplace(*backend);
        root = &engine->BaseScene().CreateObject("Canvas");
        root->AddComponent<Canvas>();
    }
    void SetUp() override { Open(); }

    // A filled image at (x, y) with `size`, in canvas units (y up).
    Image& Fill(SceneObject& parent, const std::string& name, Color color, Rect place) {
        SceneObject& object = parent.CreateChild(name);
        Image& image = *object.AddComponent<Image>();
        image.SetColor(color);
        // Read after the Image is added, and used without a null check: the object has to have its
        // LayoutRect by then.
        LayoutRect& rect = *object.GetComponent<LayoutRect>();
        // With both anchors and the pivot at the lower left corner, the anchored position is that
        // corner and the size delta is the whole size. {20, 500, 100, 80} thus covers x 20 to 120
        // and y 500 to 580, which is pixel rows 60 to 140 of a 640 high window.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(place.Min());
        rect.SetSizeDelta(place.Size());
        return image;
    }

    // Members are destroyed from the last to the first, so their order matters: the engine goes
    // before the backend it was built on, and the clock override before the clock it was given.
    platform::time::ManualClock clock;
    platform::time::ScopedClockOverride clockOverride{clock};
    std::optional<SdlBackend> backend;
    std::optional<Engine> engine;
    SceneObject* root = nullptr;
};

TEST_F(WindowTest, DrawsPanelsImagesTextMasksAndOpacity) {
    Fill(*root, "Background", kWhite, {0, 0, 360, 640});
    Fill(*root, "Panel", Color::FromBytes(51, 102, 153), {20, 500, 100, 80});
    // Rows run from the top: red and green, then blue and white. Shown at 40 x 40, each source
    // pixel covers 20 x 20, so the checks below sample 5 pixels in from the outer corners, far
    // from the seams where scaling could mix colours.
    auto sprite = std::make_shared<SpriteImage>(SpriteImage{
        2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}});
    SpriteRegistry::Of(*engine).Add("Quarters", sprite);
    Fill(*root, "Picture", kWhite, {200, 500, 40, 40}).SetSpriteName("Quarters");
    SceneObject& labelObject = root->CreateChild("Label");
    auto* label = labelObject.AddComponent<TextLabel>();
    label->SetText("Hello");
    label->SetColor({0, 0, 0, 1});
    LayoutRect& labelRect = *labelObject.GetComponent<LayoutRect>();
    labelRect.SetAnchors({0, 0}, {0, 0});
    labelRect.SetPivot({0, 0});
    labelRect.SetAnchoredPosition({20, 300});
    labelRect.SetSizeDelta({200, 40});
    SceneObject& viewport = Fill(*root, "Viewport", kWhite, {250, 300, 50, 50}).Object();
    viewport.AddComponent<ClipRect>();
    // Reaches far beyond its viewport: canvas y 200 to 400, or pixel rows 240 to 440, against the
    // mask's rows 290 to 340. Rows 250 and 380, checked below, would be red if the clip did not
    // hold.
    Fill(viewport, "Content", {1, 0, 0, 1}, {0, -100, 50, 300});
    SceneObject& faded = Fill(*root, "Faded", {1, 0, 0, 1}, {300, 500, 40, 40}).Object();
    // Blending gives green and blue 0 * 0.5 + 255 * 0.5 = 127.5 over the white background while
    // red stays 255; the check allows 2 either way for rounding.
    faded.AddComponent<GroupVisibility>()->SetOpacity(0.5F);
    engine->Loop().RunFrame();
    const SpriteImage frame = backend->ReadPixels();
    ASSERT_EQ(frame.width, 360);
    ASSERT_EQ(frame.height, 640);

    // Pixels count from the top: canvas y 540 is pixel row 100.
    EXPECT_EQ(At(frame, 70, 100), (Pixel{51, 102, 153, 255}));
    EXPECT_EQ(At(frame, 205, 105), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 235, 105), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(frame, 205, 135), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ(At(frame, 235, 135), (Pixel{255, 255, 255, 255}));
    // Text inside the label's rectangle (pixel rows 300 to 340), none around it.
    int inked = 0;
    int strayed = 0;
    // The scanned area is wider than the label on every side but ends before the viewport at x
    // 250, so any pixel that is not white, softened glyph edges included, comes from the text.
    for (int y = 280; y < 360; ++y) {
        for (int x = 0; x < 245; ++x) {
            const bool white = At(frame, x, y) == Pixel{255, 255, 255, 255};
            const bool inside = x >= 20 && x < 220 && y >= 300 && y < 340;
            if (!white) (inside ? inked : strayed) += 1;
        }
    }
    EXPECT_GT(inked, 20);
    EXPECT_EQ(strayed, 0);
    // The masked content only inside its mask (pixel rows 290 to 340).
    EXPECT_EQ(At(frame, 275, 315), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(frame, 275, 380), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(At(frame, 275, 250), (Pixel{255, 255, 255, 255}));
    // Half-opaque red over white.
    const Pixel blended = At(frame, 320, 120);
    EXPECT_EQ(blended.r, 255);
    EXPECT_NEAR(blended.g, 128, 2);
    EXPECT_NEAR(blended.b, 128, 2);
}

// Colours the left corners of a quad with one colour and the right ones with another.
class SideColours final : public MeshModifier {
public:
    SideColours(Color left, Color right) : left_(left), right_(right) {}
    // Multiplies rather than replaces, so the image's own colour still counts; over white vertices
    // the side colours come out exact. Every vertex that is not one of the two left corners takes
    // the right colour.
    void ModifyMesh(Mesh& mesh, const Rect&) override {
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const bool left = i == Graphic::LOWER_LEFT || i == Graphic::UPPER_LEFT;
            mesh.vertices[i].color = mesh.vertices[i].color * (left ? left_ : right_);
        }
    }

private:
    Color left_;
    Color right_;
};

TEST_F(WindowTest, MeshesAndGradientTextsShadeFromOneEndToTheOther) {
    constexpr Color kRed{1, 0, 0, 1};
    constexpr Color kBlue{0, 0, 1, 1};
    Image& bar = Fill(*root, "Bar", kWhite, {20, 500, 200, 60});
    // The bar covers x 20 to 220. Column 24 is about 2 percent along it and column 215 about 98
    // percent, so each sample is almost purely its end's colour, and the limits of 200 and 60
    // leave room for interpolation.
    bar.Object().AddComponent<SideColours>(kRed, kBlue);
    // Fully transparent, so only its clipping shows and the black of the cleared frame stays
    // visible around the mesh.
    SceneObject& viewport = Fill(*root, "Viewport", Color{0, 0, 0, 0}, {250, 500, 50, 60}).Object();
    viewport.AddComponent<ClipRect>();
    // Twice as wide as its mask: it spans x 250 to 350 but must end at 300. Column 320 would be
    // coloured without the clip, and column 260 is still mostly red because the gradient runs over
    // the full 100.
    Fill(viewport, "Masked", kWhite, {0, 0, 100, 60}).Object().AddComponent<SideColours>(kRed, kBlue);
    SceneObject& labelObject = root->CreateChild("Label");
    auto* label = labelObject.AddComponent<TextLabel>();
    // Full block characters fill their cells, so the ink is solid from its top row to its bottom
    // row and both ends of the gradient can be sampled.
    label->SetText("\u2588\u2588\u2588");
    label->SetFontSize(60);
    label->SetVertexGradient(kRed, kBlue);
    label->SetVertexGradientEnabled(true);
    test_kit::engine::PlaceAt(labelObject, {20, 300, 300, 100});
    engine->Loop().RunFrame();
    const SpriteImage frame = backend->ReadPixels();

    // The bar: pixel rows 80 to 140, red at its left end and blue at its right one.
    const Pixel left = At(frame, 24, 110);
    const Pixel right = At(frame, 215, 110);
    EXPECT_GT(left.r, 200) << left;
    EXPECT_LT(left.b, 60) << left;
    EXPECT_GT(right.b, 200) << right;
    EXPECT_LT(right.r, 60) << right;
    EXPECT_EQ(At(frame, 24, 150), (Pixel{0, 0, 0, 255}));
    // A mesh inside a mask stops at its edge.
    EXPECT_GT(At(frame, 260, 110).r, 150);
    EXPECT_EQ(At(frame, 320, 110), (Pixel{0, 0, 0, 255}));

    // The text: inked rows inside the label (pixel rows 240 to 340), red at the top and blue at the bottom.
    int top = -1;
    int bottom = -1;
    for (int y = 230; y < 350; ++y) {
        for (int x = 20; x < 320; ++x) {
            const Pixel p = At(frame, x, y);
            // Takes the strongest channel, so red and blue rows both count. Half-way down, where
            // the two mix to about 127 each, a row may be missed, but only the first and last
            // inked rows are kept.
            if (std::max({p.r, p.g, p.b}) > 128) {
                if (top < 0) top = y;
                bottom = y;
            }
        }
    }
    // Also fails when nothing was inked, since `top` is then still -1. The scan starts ten rows
    // above the label so that ink straying upwards is seen.
    ASSERT_GE(top, 240);
    ASSERT_GT(bottom - top, 20);
    // Picks the pixel with the most red and blue in a row, which passes over gaps and soft edges.
    // A row without ink gives black, and that fails both comparisons below.
    const auto brightest = [&](int y) {
        Pixel best{0, 0, 0, 0};
        for (int x = 20; x < 320; ++x) {
            const Pixel p = At(frame, x, y);
            if (p.r + p.b > best.r + best.b) best = p;
        }
        return best;
    };
    // Two rows in from each edge, to keep clear of rows that antialiasing has dimmed.
    const Pixel upper = brightest(top + 2);
    const Pixel lower = brightest(bottom - 2);
    EXPECT_GT(upper.r, upper.b + 100) << upper;
    EXPECT_GT(lower.b, lower.r + 100) << lower;
}

TEST_F(WindowTest, ScreenshotIsThePngOfTheLastFrame) {
    Fill(*root, "Background", Color::FromBytes(10, 200, 30), {0, 0, 360, 640});
    engine->Loop().RunFrame();
    test_kit::fs::TemporaryFolder folder;
    const platform::fs::Path file = folder.Path() / "frame.png";
    backend->SaveScreenshot(file);
    const std::vector<std::uint8_t> bytes = platform::fs::ReadFile(file);
    const std::shared_ptr<SpriteImage> decoded = DecodeImage(bytes);
    const SpriteImage frame = backend->ReadPixels();
    EXPECT_EQ(decoded->width, frame.width);
    // PNG is lossless, so the file must match the frame byte for byte; no frame runs between the
    // saving and this read.
    EXPECT_EQ(decoded->pixels, frame.pixels);
    EXPECT_EQ(At(*decoded, 10, 10), (Pixel{10, 200, 30, 255}));
    // The parent folder does not exist, and saving must report that rather than create it.
    EXPECT_THROW(backend->SaveScreenshot(folder.Path() / "missing" / "frame.png"), platform::errors::IOError);
}

TEST_F(WindowTest, TheFontsMeasurerIsBoundAndLayoutUsesIt) {
    const std::shared_ptr<const TextMeasurer> measurer = TextMeasurer::Current();
    // The cast gives null when the bound measurer is of another kind, so this shows that opening
    // the backend bound the one from its own fonts.
    ASSERT_NE(dynamic_cast<const SdlTextMeasurer*>(measurer.get()), nullptr);
    const FontStyle font{24.0F, 400, false, false};
    // Adds the advances one character at a time. The label's width further down must equal this
    // same sum, so layout may add no kerning or padding of its own.
    const auto width = [&](std::u32string_view text) {
        float sum = 0;
        for (char32_t c : text) sum += measurer->Advance(c, font);
        return sum;
    };
    EXPECT_GT(width(U"WWW"), width(U"iii"));
    EXPECT_GT(measurer->LineHeight(font), 24.0F);

    LayoutRect& row = LayoutRect::On(root->CreateChild("Row"));
    row.Object().AddComponent<HorizontalStack>();
    auto* label = row.Object().CreateChild("Label").AddComponent<TextLabel>();
    label->SetText("WWW");
    engine->Loop().RunFrame();
    EXPECT_FLOAT_EQ(label->GetComponent<LayoutRect>()->Width(), width(U"WWW"));
}

TEST_F(WindowTest, QuitEventEndsTheLoopAfterTheCurrentFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on failure. Without the queued event, Run below would have nothing to end it.
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    engine->Loop().Run();
    EXPECT_EQ(engine->Loop().FrameCount(), 1);
    EXPECT_TRUE(backend->QuitRequested());
}

TEST_F(WindowTest, FocusChangesAreRaised) {
    // The display's own events (the window shown) first.
    engine->Loop().RunFrame();
    std::vector<bool> focus;
    // Added after the first frame, so focus changes from the window's opening are not recorded.
    backend->FocusChanged().Add([&](bool gained) { focus.push_back(gained); });
    for (Uint8 change : {Uint8(SDL_WINDOWEVENT_FOCUS_GAINED), Uint8(SDL_WINDOWEVENT_FOCUS_LOST)}) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = change;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    engine->Loop().RunFrame();
    // The display may add its own focus changes (other test windows come and
    // go on it); they are read from it after the pushed ones.
    ASSERT_GE(focus.size(), 2u);
    EXPECT_EQ(std::vector<bool>(focus.begin(), focus.begin() + 2), (std::vector<bool>{true, false}));
}

TEST_F(WindowTest, EscapeAsksToGoBackOncePerPress) {
    engine->Loop().RunFrame();
    int requests = 0;
    backend->BackRequested().Add([&] { ++requests; });
    // A first press, the same key held down (auto-repeat) and an unrelated key: only the first may
    // raise the signal, so the count ends at 1. No object has the focus, so Escape is not taken as
    // typing.
    for (const auto& [key, repeat] : {std::pair{SDLK_ESCAPE, 0}, std::pair{SDLK_ESCAPE, 1}, std::pair{SDLK_a, 0}}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = Uint8(repeat);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    engine->Loop().RunFrame();
    EXPECT_EQ(requests, 1);
}

// The zeroed event leaves `repeat` at 0, so each one counts as a fresh press.
SDL_Event KeyDown(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = key;
    return event;
}

SDL_Event TextEvent(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL's text field is a small fixed array. Copying one byte less than its size into a zeroed
    // event keeps the closing zero; longer text would be cut, perhaps inside a UTF-8 character.
    std::strncpy(event.text.text, text, sizeof(event.text.text) - 1);
    return event;
}

TEST_F(WindowTest, TypedTextAndKeysReachTheFocusedObjectOnlyWhileItHasTheFocus) {
    engine->Loop().RunFrame();
    SceneObject& field = root->CreateChild("Field");
    auto& typed = *field.AddComponent<test_kit::engine::TextRecorder>();
    TextInput& input = TextInput::Of(*engine);
    EXPECT_FALSE(backend->IsTextInputActive());
    int backRequests = 0;
    backend->BackRequested().Add([&] { ++backRequests; });

    input.SetFocus(&field);
    // Text input switches on within SetFocus itself, without waiting for a frame.
    EXPECT_TRUE(backend->IsTextInputActive());
    for (const SDL_Event& event : {TextEvent("h\xC3\xA9"), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_RETURN),
                                   KeyDown(SDLK_KP_ENTER), KeyDown(SDLK_ESCAPE)}) {
        // SDL_PushEvent takes a pointer to a non-const event, and the elements of the list are
        // const, hence the copy.
        SDL_Event pushed = event;
        ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    }
    engine->Loop().RunFrame();
    // One text event stays one "Typed" entry though it holds two characters, and Return and the
    // keypad's Enter both submit.
    EXPECT_EQ(typed.Events(), (std::vector<std::string>{"FocusGained", "Typed:h\xC3\xA9", "Backspace", "Submit",
                                                        "Submit", "Cancel"}));
    // Escape cancels the typing instead of going back.
    EXPECT_EQ(backRequests, 0);

    input.ClearFocus();
    EXPECT_FALSE(backend->IsTextInputActive());
    // Comes after ClearFocus, so anything recorded on losing the focus is dropped too and the list
    // below holds only what the second batch causes.
    typed.Clear();
    for (const SDL_Event& event : {TextEvent("x"), KeyDown(SDLK_BACKSPACE), KeyDown(SDLK_ESCAPE)}) {
        SDL_Event pushed = event;
        ASSERT_EQ(SDL_PushEvent(&pushed), 1);
    }
    engine->Loop().RunFrame();
    EXPECT_TRUE(typed.Events().empty());
    EXPECT_EQ(backRequests, 1);
}

// Positions are window pixels from the top left. `which` stays 0, which is not SDL's id for mouse
// events made from touches, and `windowID` stays 0, which lets the event through the filter below.
SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives touch positions as fractions of the window, from 0 to 1. The finger id is the same in
// each event, so a down and a later up belong to one touch.
SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Pointer events of the display itself (Xvfb's cursor entering the window) carry
// the window's id; the ones a test pushes carry none. Only the pushed ones pass.
int OnlyPushedPointerEvents(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEMOTION:
            return event->motion.windowID == 0 ? 1 : 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event->button.windowID == 0 ? 1 : 0;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return event->tfinger.windowID == 0 ? 1 : 0;
        default:
            return 1;
    }
}

// Holds SDL's one event filter for a scope. The destructor clears it rather than restoring an
// earlier one, so two of these must not be nested.
struct ScopedEventFilter {
    explicit ScopedEventFilter(SDL_EventFilter filter) {
        // The filter is set first so that it sees events as they arrive; pumping then collects
        // what the display has waiting, and SDL_FilterEvents applies the same rule to whatever is
        // already in the queue.
        SDL_SetEventFilter(filter, nullptr);
        SDL_PumpEvents();
        SDL_FilterEvents(filter, nullptr);
    }
    ~ScopedEventFilter() { SDL_SetEventFilter(nullptr, nullptr); }
    ScopedEventFilter(const ScopedEventFilter&) = delete;
    ScopedEventFilter& operator=(const ScopedEventFilter&) = delete;
};

TEST_F(WindowTest, MouseAndTouchBecomePointerGesturesInCanvasUnits) {
    const ScopedEventFilter onlyPushed(OnlyPushedPointerEvents);
    auto recorder = std::make_shared<test_kit::engine::HookRecorder>(engine->Loop());
    std::vector<test_kit::engine::PointerRecorder*> boxes;
    for (const auto& [name, x] : {std::pair{"A", 0.0F}, std::pair{"B", 200.0F}}) {
        SceneObject& object = Fill(*root, name, kWhite, {x, 0, 100, 100}).Object();
        boxes.push_back(object.AddComponent<test_kit::engine::PointerRecorder>(recorder, name));
    }
    PointerInput::Of(*engine);
    engine->Loop().RunFrame();
    // Pixel rows count from the top: row 590 is canvas y 50.
    const auto frameWith = [&](SDL_Event event) {
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        engine->Loop().RunFrame();
    };
    frameWith(MouseButton(SDL_MOUSEBUTTONDOWN, 50, 590));
    frameWith(MouseMotion(250, 590));
    frameWith(MouseButton(SDL_MOUSEBUTTONUP, 250, 590));
    // A single move of 200 units both begins the drag and reports it. The release goes to A, where
    // the press began, while B under the pointer gets the drop before A's drag ends; after a drag
    // there is no click.
    EXPECT_EQ(recorder->Texts(), (std::vector<std::string>{"A.Down", "A.BeginDrag", "A.Drag", "B.Enter", "A.Up",
                                                           "B.Drop", "A.EndDrag", "B.Exit"}));
    EXPECT_EQ(boxes[0]->Events().front().position, (Vector2{50, 50}));
    EXPECT_EQ(boxes[0]->Events()[2].position, (Vector2{250, 50}));

    recorder->Clear();
    // Dividing by the window's size gives the fraction SDL would send: 50 / 360 of the width leads
    // back to x 50, and row 590 of 640 to canvas y 50. Such fractions are not exact in float,
    // hence the tolerance below.
    frameWith(Finger(SDL_FINGERDOWN, 50.0F / 360, 590.0F / 640));
    frameWith(Finger(SDL_FINGERUP, 50.0F / 360, 590.0F / 640));
    EXPECT_EQ(recorder->Texts(), (std::vector<std::string>{"A.Down", "A.Up", "A.Click"}));
    EXPECT_NEAR(boxes[0]->Events().back().position.x, 50, 1e-3);
    EXPECT_NEAR(boxes[0]->Events().back().position.y, 50, 1e-3);
}

TEST_F(WindowTest, TextCacheStaysWithinItsLimit) {
    // The engine goes first because it was built on the backend, and both must be gone before Open
    // makes new ones with the smaller limit.
    engine.reset();
    backend.reset();
    SdlSettings settings = TestSettings();
    settings.textCacheBytes = 64 * 1024;
    Open(settings);
    // A skip inside Open only leaves Open.
    if (IsSkipped()) return;
    std::vector<TextLabel*> labels;
    for (int i = 0; i < 100; ++i) {
        SceneObject& object = root->CreateChild("Label");
        labels.push_back(object.AddComponent<TextLabel>());
        object.GetComponent<LayoutRect>()->SetSizeDelta({100, 30});
    }
    std::size_t largest = 0;
    for (int frame = 0; frame < 100; ++frame) {
        // Each frame brings 100 texts not used before, 10000 over the test, so no cached run is
        // ever used again and the cache has to evict to stay within 64 KiB.
        for (int i = 0; i < 100; ++i) labels[std::size_t(i)]->SetText("text " + std::to_string(frame * 100 + i));
        engine->Loop().RunFrame();
        largest = std::max(largest, backend->TextCacheBytes());
    }
    EXPECT_LE(largest, settings.textCacheBytes);
    // Some entries left shows that runs are cached at all; fewer than 10000 shows that old ones
    // were let go.
    EXPECT_GT(backend->TextCacheEntries(), 0U);
    EXPECT_LT(backend->TextCacheEntries(), 10000U);
}

// The fixture's backend is alive here, so the second one must be refused.
TEST_F(WindowTest, OneBackendAtATime) { EXPECT_THROW(SdlBackend{TestSettings()}, platform::errors::InvalidOperationError); }

// Uses no fixture, since a living backend would make the constructor fail for another reason.
TEST(WindowWithoutDisplayTest, FailsToStartWithSdlsMessage) {
    // Copies the value into a string, because the pointer from getenv may no longer be valid once
    // the variable is removed.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> kept;
    for (const char* name : names) {
        kept.push_back(keep(name));
        ::unsetenv(name);
    }
    try {
        SdlBackend backend;
        ADD_FAILURE() << "a window opened without a display";
    } catch (const BackendError& error) {
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the message begins with this text.
        EXPECT_EQ(std::string(error.what()).rfind("cannot open a window: ", 0), 0U) << error.what();
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Variables that were not set before stay unset, so later tests find the environment as it
        // was.
        if (kept[i]) ::setenv(names[i], kept[i]->c_str(), 1);
    }
}

// A 2 x 2 lossless WebP: red, green / blue, half-transparent white.
const std::vector<std::uint8_t> kWebP{
    0x52, 0x49, 0x46, 0x46, 0x30, 0x00, 0x00, 0x00, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x4C,
    0x23, 0x00, 0x00, 0x00, 0x2F, 0x01, 0x40, 0x00, 0x10, 0x1F, 0x20, 0x10, 0x48, 0xDE, 0x1F, 0x3A,
    0x8D, 0xF9, 0x17, 0x10, 0x14, 0xFC, 0x1F, 0x9D, 0x80, 0xA0, 0xE8, 0xBA, 0xE5, 0x22, 0x66, 0x0F,
    0xC2, 0x0D, 0x18, 0x22, 0xFA, 0x1F, 0x02, 0x00};

TEST(DecodeImageTest, LosslessWebPGivesItsPixels) {
    const std::shared_ptr<SpriteImage> image = DecodeImage(kWebP);
    ASSERT_EQ(image->width, 2);
    ASSERT_EQ(image->height, 2);
    EXPECT_EQ(At(*image, 0, 0), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(*image, 1, 0), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(*image, 0, 1), (Pixel{0, 0, 255, 255}));
    // The colour stays 255 at half alpha: decoded pixels are not multiplied by their alpha.
    EXPECT_EQ(At(*image, 1, 1), (Pixel{255, 255, 255, 128}));
}

TEST(DecodeImageTest, RefusesWhatIsNoPicture) {
    const std::vector<std::uint8_t> noise{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_THROW(DecodeImage(noise), platform::errors::FormatError);
    // Empty input is refused with the same error as unreadable bytes.
    EXPECT_THROW(DecodeImage({}), platform::errors::FormatError);
}

// The message of the FormatError that decoding `bytes` gives; empty when it decodes.
std::string Refusal(const std::vector<std::uint8_t>& bytes, int maxSide = MAX_IMAGE_SIDE) {
    // Only FormatError becomes text; any other exception leaves the function and fails the test
    // that called it.
    try {
        DecodeImage(bytes, maxSide);
    } catch (const platform::errors::FormatError& error) {
        return error.what();
    }
    return {};
}

TEST(DecodeImageTest, RefusesPicturesLargerThanTheLimitBeforeDecodingAndOtherFormats) {
    // The limit itself is allowed: a side of 2 passes with a limit of 2 and is refused with 1.
    EXPECT_EQ(Refusal(kWebP, 2), "");
    EXPECT_NE(Refusal(kWebP, 1).find("too large (2 x 2)"), std::string::npos) << Refusal(kWebP, 1);
    // A PNG header that claims 100000 x 3 pixels, with nothing after it to decode.
    const std::vector<std::uint8_t> claim{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,   0,   0,    13,
                                          'I',  'H', 'D', 'R', 0,    0x01, 0x86, 0xA0, 0,   0,   0,    3};
    // One side over the default limit of 4096 is enough, though the other is only 3. Getting the
    // size message from a header alone shows that the check comes before decoding.
    EXPECT_NE(Refusal(claim).find("too large (100000 x 3)"), std::string::npos) << Refusal(claim);
    // A picture SDL_image could decode, but neither PNG nor WebP.
    SDL_Surface* pixel = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(pixel, nullptr);
    std::vector<std::uint8_t> bmp(1024);
    // The stream writes straight into the vector's memory, so the vector must keep its buffer
    // until the stream is closed; 1024 bytes are ample for a single pixel.
    SDL_RWops* out = SDL_RWFromMem(bmp.data(), int(bmp.size()));
    // The last argument 0 leaves the stream open, so that its position, the number of bytes
    // written, can be read next to trim the buffer.
    ASSERT_EQ(SDL_SaveBMP_RW(pixel, out, 0), 0);
    bmp.resize(std::size_t(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(pixel);
    EXPECT_NE(Refusal(bmp).find("neither PNG nor WebP"), std::string::npos) << Refusal(bmp);
}

}  // namespace
}  // namespace engine::sdl
