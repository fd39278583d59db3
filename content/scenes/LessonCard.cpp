/*
 * Sets the card's alpha from the text's: 0.5 gives 0.475.
 */
#include "content/scenes/LessonCard.h"

#include "host/ui/Image.h"
#include "host/ui/Text.h"

void LessonCard::LateUpdate() {
    // Does nothing until both pointers are set.
    if (text && card)
        card->color.a = text->color.a * cardOpacity;
}
