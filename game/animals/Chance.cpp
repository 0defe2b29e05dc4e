/*
 * Scales one platform random number by 32768 to get a chance.
 */
#include "game/animals/Chance.h"

#include "platform/random.h"

double drawChance()
{
    return platform::rand() / 32768.0;
}
