/*
 * Turns the player's entry into a trigger into a guide session. It freezes the player's body,
 * disables its own trigger so it cannot fire again, and hands the player and its sentences to the
 * guide controller, which does the typing. Coins and follow-up points are handled at once, without
 * waiting for the text.
 */
#include "hud/GuideText.h"

#include "core/Data.h"
#include "core/GlobalConstant.h"
#include "hud/GuidController.h"
#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hc {

void GuideText::OnTriggerEnter(Collider& other) {
    GameObject& who = other.gameObject();
    if (who.tag != "Player") return;
    GuidController* guide = guidController.Get();
    if (guide && guide->btnSkip) guide->btnSkip->SetActive(true);
    GlobalConstant::isguide = true;
    if (Animator* animator = who.GetComponentInChildren<Animator>()) animator->SetFloat("Forward", 0);
    Rigidbody* body = other.AttachedRigidbody();
    if (!body) body = who.GetComponent<Rigidbody>();
    if (body) body->isKinematic = true;
    if (particle) particle->SetActive(false);
    if (SphereCollider* trigger = gameObject().GetComponent<SphereCollider>()) trigger->SetEnabled(false);
    if (guide) {
        // Passing the body's own object lets ReleasePlayer find the same rigid body that was made
        // kinematic above.
        guide->player = body ? body->gameObject() : who;
        // The sentences must be in place before ShowText, which reads them immediately.
        guide->sentenceList = sentenceList;
        guide->ShowText();
    }
    if (isMoneyRecieve) Data::Instance().SetCoins(Data::Instance().GetCoins() + moneyGive);
    for (const Ref<GameObject>& next : nextPoint) {
        if (next) next->SetActive(true);
    }
}

}  // namespace hc
