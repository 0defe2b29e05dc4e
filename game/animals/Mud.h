// Mud puddles: plain engine sprites named "mud" that pigs and grazing sheep leave behind.
#pragma once

class Engine;
class Sprite;

// Puddles lie on the grass, under the trough, the fences and the animals.
constexpr int mudLayer = 1;

// A new puddle of one of the three small pictures (one chance drawn), added at the front of the
// engine's sprites, its top-left corner at (x, y). The caller puts it in its list of puddles.
Sprite* addMudPuddle(Engine* engine, int x, int y);
