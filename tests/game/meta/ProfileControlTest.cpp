/*
 * Drives the profile panel of the launched main scene with synthetic SDL events and widget taps,
 * then checks what was stored and what other views show. Commit, Compose and Key hand events
 * straight to SdlInput and run frames, so the field has taken the input before a check reads it.
 * Typed input needs OpenAndFocus first, because the text goes to the focused field. Typing and
 * picking a colour stay inside the panel until the save button is tapped; the tests compare
 * PrefsStore before and after that point.
 */
#include "game/meta/ProfileControl.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Utf8.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UI.h"
#include "game/core/GameStatus.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/presentation/VisualControl.h"
#include "support/game/GameFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace spanfall {
namespace {

using P = ProfileControl;

/// The profile panel of the real main scene, typed into through the window's own translation
/// of SDL's text-input events (what an input method sends: compositions, then committed text).
class ProfileControlTest : public GameFixture {
protected:
    SdlInput sdl;

    /// Committed text, in SDL's pieces of at most 31 bytes that never cut a character.
    void Commit(std::string_view utf8) {
        // A Chinese character takes three bytes in UTF-8, so twelve of them (36 bytes) go out as
        // 30 bytes and then 6. An empty string sends no event, though the frame below still runs.
        while (!utf8.empty()) {
            std::string_view piece = Utf8Prefix(utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE - 1);
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            std::memcpy(e.text.text, piece.data(), piece.size());
            sdl.Handle(e);
            utf8.remove_prefix(piece.size());
        }
        engine->RunFrames(1);
    }
    // Sends a single event and cuts longer text instead of continuing it. An empty string still
    // sends an event, unlike in Commit, and so clears the composition.
    void Compose(std::string_view utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTEDITING;
        std::string_view piece = Utf8Prefix(utf8, SDL_TEXTEDITINGEVENT_TEXT_SIZE - 1);
        std::memcpy(e.edit.text, piece.data(), piece.size());
        sdl.Handle(e);
        engine->RunFrames(1);
    }
    // Press and release fall in separate frames, so a frame sees the key down before it goes up.
    void Key(SDL_Keycode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = key;
            sdl.Handle(e);
            engine->RunFrames(1);
        }
    }
    /// Opens the panel from the main screen and puts the caret in the name field.
    void OpenAndFocus() {
        ASSERT_TRUE(TapWidget("profileBtn"));
        ASSERT_TRUE(Shown("profilePanel"));
        ASSERT_TRUE(TapWidget("profileNameInput"));
        ASSERT_TRUE(Field().isFocused());
        ASSERT_TRUE(Input::textInputRequested()) << "the focused field asks for the input method";
        // SDL's own state follows the request in Input once SyncTextInput has been called, hence
        // the call before the check.
        sdl.SyncTextInput();
        EXPECT_TRUE(SDL_IsTextInputActive());
    }
    static InputField& Field() { return *UI::FindWidget<InputField>("profileNameInput"); }
    static bool Shown(const char* name) {
        SceneObject* o = UI::FindWidget(name);
        return o && o->activeInHierarchy();
    }
    // A hidden toast reads as "", whatever text its widget still holds.
    static std::string Toast() {
        VisualControl* visual = VisualControl::Instance();
        return Shown("errorVisualTxt") ? visual->errorVisualTxt->text() : "";
    }
};

TEST_F(ProfileControlTest, SaveKeepsAGoodNameAndColourAndRefusesBlankOrTooLongNamesWithAToast) {
    struct Row {
        const char* label;
        const char* typed;
        const char* storedName;
        int storedColour;
        const char* toast;
    };
    // Rows start from 李雷 and colour 1, so a refusal shows as both unchanged. The empty name is no
    // refusal: colour 5 is stored while the name stays. The limit counts characters, not bytes.
    const Row rows[] = {
        {"a Chinese name", "张伟", "张伟", 5, ""},
        {"empty: the stored name stays", "", "李雷", 5, ""},
        {"spaces only", "   ", "李雷", 1, P::BLANK_TXT},
        {"full-width spaces only", "\u3000\u3000", "李雷", 1, P::BLANK_TXT},
        {"twelve characters, the limit", "一二三四五六七八九十百千", "一二三四五六七八九十百千", 5, ""},
        {"thirteen characters", "一二三四五六七八九十百千万", "李雷", 1, P::TOO_LONG_TXT},
        {"spaces around a name are not kept", "  小明 ", "小明", 5, ""},
    };
    LaunchMainScene();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        P::SaveName("李雷");
        P::SetColorIndex(1);
        engine->RunFrames(120); // the last row's toast has gone
        OpenAndFocus();
        EXPECT_EQ(Field().text(), "李雷");
        // One Backspace for each of the two characters in 李雷; a deletion by bytes would leave part
        // of the text.
        Key(SDLK_BACKSPACE);
        Key(SDLK_BACKSPACE);
        Commit(r.typed);
        // A space typed is text, not the menu's start shortcut.
        Key(SDLK_SPACE);
        EXPECT_EQ(GameStatus::status, Status::NONE);
        // Key events add no characters, and the field keeps the raw text: "  小明 " is trimmed in
        // the stored name, not here.
        EXPECT_EQ(Field().text(), r.typed);
        ASSERT_TRUE(TapWidget("colorBtn5"));
        ASSERT_TRUE(TapWidget("profileSaveBtn"));
        // The fallbacks "?" and -1 match no row, so a missing key cannot pass.
        EXPECT_EQ(PrefsStore::GetString(P::P_P_NAME, "?"), r.storedName);
        EXPECT_EQ(PrefsStore::GetInt(P::P_SEL_COL, -1), r.storedColour);
        EXPECT_EQ(Toast(), r.toast);
        bool refused = std::string(r.toast).size() > 0;
        EXPECT_EQ(Shown("profilePanel"), refused) << "a refused name leaves the panel open";
        if (refused) {
            ASSERT_TRUE(TapWidget("profileCloseBtn"));
        }
        EXPECT_FALSE(Input::textInputRequested()) << "a closed panel lets the input method go";
        sdl.SyncTextInput();
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
}

TEST_F(ProfileControlTest, AComposedNameArrivesWhenCommittedAndTheLeagueShowsIt) {
    LaunchMainScene();
    EXPECT_EQ(P::GetPlayerName(), "你") << "never saved";
    OpenAndFocus();
    Key(SDLK_BACKSPACE);
    Compose("zhang");
    EXPECT_EQ(Field().text(), "");
    // Position 0 makes this a starts-with check; whatever is drawn after the composition is left
    // open.
    EXPECT_EQ(Field().textComponent->text().rfind("zhang", 0), 0u) << "the composition shows in the field";
    // Backspace and Return go to the input method while it composes.
    Key(SDLK_BACKSPACE);
    Compose("zhan");
    Key(SDLK_RETURN);
    EXPECT_TRUE(Field().isFocused());
    Commit("张");
    Compose("");
    EXPECT_EQ(Field().text(), "张");
    EXPECT_EQ(Field().textComponent->text().find("zhan"), std::string::npos);
    Commit("伟");
    ASSERT_TRUE(TapWidget("colorBtn2"));
    ASSERT_TRUE(TapWidget("profileSaveBtn"));
    EXPECT_EQ(P::GetPlayerName(), "张伟");
    LeaderBoardControl* league = LeaderBoardControl::Instance();
    EXPECT_EQ(league->myPlayerRank.LBName, "张伟");
    // The avatars show just the first character of the name, a whole one and not its first byte.
    EXPECT_EQ(league->proTxt->text(), "张");
    // The number in a colour button's name is the stored index, so colorBtn2 gives colors[2].
    EXPECT_EQ(league->proIcon->color, P::Instance()->colors[2]);
    EXPECT_EQ(UI::FindWidget<Text>("profileBtnTxt")->text(), "张") << "the menu's avatar";
}

// A tap on a colour moves the outline at once, but storage changes on save; closing drops the
// choice, and reopening reads the stored 3 again.
TEST_F(ProfileControlTest, AColourChosenAndLeftWithoutSavingChangesNothing) {
    P::SetColorIndex(3);
    LaunchMainScene();
    ASSERT_TRUE(TapWidget("profileBtn"));
    EXPECT_TRUE(Shown("colorBtn3Outline"));
    ASSERT_TRUE(TapWidget("colorBtn6"));
    EXPECT_TRUE(Shown("colorBtn6Outline"));
    EXPECT_FALSE(Shown("colorBtn3Outline"));
    ASSERT_TRUE(TapWidget("profileCloseBtn"));
    EXPECT_EQ(PrefsStore::GetInt(P::P_SEL_COL, -1), 3);
    ASSERT_TRUE(TapWidget("profileBtn"));
    EXPECT_TRUE(Shown("colorBtn3Outline")) << "opened again, the panel shows what is stored";
    EXPECT_FALSE(Shown("colorBtn6Outline"));
}

} // namespace
} // namespace spanfall
