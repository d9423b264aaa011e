/*
 * Steps through the explanation pages one at a time: Next hides the current page and shows the one
 * after it, and going past the last page takes the same exit as the skip button.
 */
#include "game/presentation/TutorialPanel.h"

#include "engine/platform/PrefsStore.h"
#include "game/core/Constants.h"
#include "game/core/GameStatus.h"

namespace spanfall {

void TutorialPanel::OnEnable() {
    for (size_t i = 0; i < tutorials.size(); ++i)
        if (SceneObject* page = tutorials[i].Get())
            page->SetActive(static_cast<int>(i) == current);
}

void TutorialPanel::Next() {
    if (current >= 0 && current < static_cast<int>(tutorials.size()))
        if (SceneObject* page = tutorials[static_cast<size_t>(current)].Get())
            page->SetActive(false);
    ++current;
    if (current < static_cast<int>(tutorials.size())) {
        if (SceneObject* page = tutorials[static_cast<size_t>(current)].Get())
            page->SetActive(true);
        return;
    }
    Skip();
}

void TutorialPanel::Skip() {
    PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
    gameObject().SetActive(false);
    GameStatus::status = Status::PLAYING;
    // Invoked last, so that listeners already find the panel hidden, the mark stored and the
    // status PLAYING.
    onClosed.Invoke();
}

} // namespace spanfall
