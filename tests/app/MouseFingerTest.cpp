/*
 * Feeds made-up SDL mouse and window events to a MouseFinger and checks the touches that the
 * engine's input then reports. Frame hands over a batch of events and steps the application once,
 * so each check sees the state of the frame just run. The tests build on that order: a press in
 * one frame, a drag in the next, a release in a third.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>

#include "app/window/GameWindow.hpp"
#include "engine/core/Application.hpp"
#include "engine/input/Input.hpp"

namespace {

// The window's mouse, fed SDL's events as the window takes them, at a window of 0.4 times the
// screen's size.
class MouseFingerTest : public ::testing::Test {
protected:
    // SDL_Event is a union, so motion and button events must fill their own member; the button
    // argument has no effect on a motion.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        return event;
    }
    static SDL_Event Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        return event;
    }
    // Window pixels count down from the top and screen positions up from the bottom, hence the
    // flip. At 0.4 the window point (100, 200) becomes x 250 and y the screen height minus 500.
    static engine::Vector2 Screen(float x, float y) {
        return {x / 0.4f, static_cast<float>(engine::Screen::height()) - y / 0.4f};
    }
    // One frame with these events taken first, as the host runs it; false when one closed.
    bool Frame(std::initializer_list<SDL_Event> events, bool mouseIsFinger = true) {
        bool open = true;
        // Take stands before "&& open" so that the events after a closing one are still handed
        // over; the other way round they would be skipped.
        for (const SDL_Event& event : events) open = finger.Take(event, mouseIsFinger) && open;
        app.Step(1.0f / 120.0f);
        return open;
    }

    engine::Application app;
    // Must be the same scale that Screen divides by, or the expected positions no longer match.
    MouseFinger finger{0.4f};
};

TEST_F(MouseFingerTest, TheMouseIsOneFingerFromPressThroughDragToRelease) {
    // ASSERT is used for the frame and the count because the checks that follow read touch 0.
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}));
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_TRUE(engine::Input::GetPointerDown());
    EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(engine::Input::pointerPosition(), Screen(100, 200));

    // Another button, or the left one again while held, adds no finger.
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 120, 220, SDL_BUTTON_RIGHT),
                       Mouse(SDL_MOUSEBUTTONDOWN, 130, 230), Mouse(SDL_MOUSEMOTION, 150, 260)}));
    EXPECT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // The last event of the frame decides the position: (150, 260) in the window is x 375 and the
    // height minus 650.
    EXPECT_EQ(engine::Input::pointerPosition(), Screen(150, 260));

    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONUP, 160, 270, SDL_BUTTON_RIGHT),
                       Mouse(SDL_MOUSEBUTTONUP, 160, 270)}));
    // The ended touch can still be read in the frame of its release, at the place of the release
    // itself and not of the last motion: x 400 and the height minus 675.
    EXPECT_TRUE(engine::Input::GetPointerUp());
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(engine::Input::GetTouch(0).position, Screen(160, 270));

    // A move with no button held is no touch.
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEMOTION, 10, 10)}));
    // Also shows that the ended touch is gone one frame later.
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

TEST_F(MouseFingerTest, WatchingTheAutoplayerTheMouseTouchesNothing) {
    // A whole press, drag and release, with the flag off for each event, so none of the three
    // kinds may reach the input.
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200), Mouse(SDL_MOUSEMOTION, 120, 200),
                       Mouse(SDL_MOUSEBUTTONUP, 120, 200)},
                      false));
    EXPECT_EQ(engine::Input::touchCount(), 0);
    EXPECT_FALSE(engine::Input::GetPointerDown());
}

TEST_F(MouseFingerTest, LosingFocusTakesTheHeldFingerAwayAndClosingEndsTheRun) {
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONDOWN, 100, 200)}));
    ASSERT_TRUE(Frame({Window(SDL_WINDOWEVENT_FOCUS_LOST)}));
    // The canceled touch is still counted for this one frame, so that code following the finger
    // can see it end.
    ASSERT_EQ(engine::Input::touchCount(), 1);
    EXPECT_EQ(engine::Input::GetTouch(0).phase, engine::TouchPhase::Canceled);
    // The button let go elsewhere afterwards releases nothing more.
    ASSERT_TRUE(Frame({Mouse(SDL_MOUSEBUTTONUP, 100, 200)}));
    EXPECT_EQ(engine::Input::touchCount(), 0);

    // Losing focus left the run open above; a window close and SDL's quit event each have to end
    // it by themselves.
    EXPECT_FALSE(Frame({Window(SDL_WINDOWEVENT_CLOSE)}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Frame({quit}));
}

}  // namespace
