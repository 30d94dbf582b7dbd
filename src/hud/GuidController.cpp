/*
 * Types a guide's sentences into a text field one at a time, then hands the player back. ShowText
 * starts a PlayText coroutine for the sentence at turn; once it finishes or is skipped the
 * continue button appears, and ContinueButton either types the next sentence or closes the panel.
 * The typing_ counter ties these runs together, since a coroutine holding an outdated number ends
 * without touching the buttons. The sentence list has to be filled before ShowText, and turn goes
 * back to 0 on both ways out.
 */
#include "hud/GuidController.h"

#include "core/GlobalConstant.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UIText.h"

namespace hc {

namespace {

void ShowGuideObject(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GuidController::Start() {
    if (!player) player = Engine::Current().FindWithTag("Player");
}

void GuidController::ShowText() {
    ShowGuideObject(guidPannel, true);
    ShowGuideObject(mainControl, false);
    if (turn >= 0 && turn < static_cast<int>(sentenceList.size()))
        StartCoroutine(PlayText(sentenceList[turn]));
}

Task GuidController::PlayText(std::string story) {
    // Taking a new number retires a run still in its letter delay: if run 3 is waiting when run 4
    // starts, it resumes, sees 3 != 4 and ends.
    const int run = ++typing_;
    if (sentence) sentence->text.clear();
    for (char letter : story) {
        if (run != typing_) co_return;
        // The skip is checked before each letter, so it acts within one letter delay; clearing the
        // flag keeps it from completing the next sentence too.
        if (isSkip) {
            isSkip = false;
            if (sentence && turn >= 0 && turn < static_cast<int>(sentenceList.size()))
                sentence->text = sentenceList[turn];
            ShowGuideObject(btnSkip, false);
            ShowGuideObject(btnContinue, true);
            co_return;
        }
        if (sentence) sentence->text += letter;
        co_await WaitForSeconds(kLetterSeconds);
    }
    // The wait after the last letter can outlive the run as well, so the number is checked again
    // before the buttons change.
    if (run != typing_) co_return;
    ShowGuideObject(btnSkip, false);
    ShowGuideObject(btnContinue, true);
}

void GuidController::ContinueButton() {
    ShowGuideObject(btnContinue, false);
    turn += 1;
    Log::Info(turn);
    // With three sentences, turns 1 and 2 go on typing, and turn 3 falls through to closing the
    // panel and releasing the player.
    if (turn <= static_cast<int>(sentenceList.size()) - 1) {
        if (sentence) sentence->text.clear();
        StartCoroutine(PlayText(sentenceList[turn]));
        ShowGuideObject(btnSkip, true);
        if (turn == 1) {
            ShowGuideObject(adscall, true);
            Invoke(&GuidController::Delay, 1.0f);
        }
        return;
    }
    ShowGuideObject(mainControl, true);
    ShowGuideObject(guidPannel, false);
    ReleasePlayer();
    GlobalConstant::isguide = false;
    turn = 0;
}

void GuidController::skipBtn() {
    isSkip = true;
}

void GuidController::ExitButton() {
    // Leaving early gives everything back, so the next point starts clean and the player can walk.
    ++typing_;
    ShowGuideObject(guidPannel, false);
    ShowGuideObject(mainControl, true);
    ReleasePlayer();
    GlobalConstant::isguide = false;
    isSkip = false;
    turn = 0;
}

void GuidController::Delay() {
    ShowGuideObject(adscall, false);
}

void GuidController::ReleasePlayer() {
    if (!player) player = Engine::Current().FindWithTag("Player");
    if (Rigidbody* body = player ? player->GetComponent<Rigidbody>() : nullptr) {
        body->isKinematic = false;
        body->WakeUp();  // a body made dynamic again rests until woken, even with a key held
    }
}

}  // namespace hc
