// Point comparisons, modulo and the cryptographic byte source.
#include "framework/ExtensionMethods.h"

#include <cmath>
#include <random>

bool ExtensionMethods::EpsilonCheck(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return q.x >= p.x - Epsilon && q.x <= p.x + Epsilon && q.y >= p.y - Epsilon && q.y <= p.y + Epsilon;
}

bool ExtensionMethods::LT(engine::Vector2 p, engine::Vector2 q) {
    return p.x < q.x && p.y < q.y;
}

bool ExtensionMethods::GT(engine::Vector2 p, engine::Vector2 q) {
    return p.x > q.x && p.y > q.y;
}

bool ExtensionMethods::LE(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return EpsilonCheck(p, q, Epsilon) || (p.x <= q.x && p.y <= q.y);
}

bool ExtensionMethods::GE(engine::Vector2 p, engine::Vector2 q, float Epsilon) {
    return EpsilonCheck(p, q, Epsilon) || (p.x > q.x && p.y > q.y);
}

float ExtensionMethods::mod(float a, float b) {
    return a - std::floor(a / b) * b;
}

uint8_t ExtensionMethods::CryptoRandomByte() {
    static std::random_device device;
    return static_cast<uint8_t>(device() & 0xFFu);
}
