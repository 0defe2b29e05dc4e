// Wolves coming in from the edges.
#include "engine/Sprite.h"
#include "game/Application.h"
#include "game/animals/Chance.h"
#include "game/animals/Wolf.h"

void Application::spawnWolf() {
    Wolf* wolf = new Wolf(engine);
    const bool fromTop = static_cast<int>(2 * drawChance()) == 0;
    const int x = static_cast<int>(drawChance() * 1024);
    int y = 768;
    if (fromTop) {
        // A wolf at the top lurks behind the hedge, only its eyes showing.
        y = 40;
        wolf->getSprite()->setLayer(Wolf::behindScenery);
        wolf->getSprite()->setAnimation(Wolf::topStripAnimation);
    }
    wolf->setPosition(static_cast<float>(x), static_cast<float>(y));
    wolves.push_front(wolf);
}
