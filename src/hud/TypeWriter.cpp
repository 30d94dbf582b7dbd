/*
 * Awake moves the label's text into story and empties the label, then a coroutine appends it back
 * one char at a time.
 */
#include "hud/TypeWriter.h"

#include "platform/ui/UIText.h"

namespace hc {

void TypeWriter::Awake() {
    if (txt) {
        story = txt->text;
        txt->text.clear();
    }
    StartCoroutine(PlayText());
}

Task TypeWriter::PlayText() {
    for (char letter : story) {
        if (txt) txt->text += letter;
        co_await WaitForSeconds(kLetterSeconds);
    }
}

}  // namespace hc
