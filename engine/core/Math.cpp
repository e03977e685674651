// Printers for the value types (test failures and logs).
#include "engine/core/Math.h"

namespace engine {

// Writes the math value types to a stream as readable text, components in declaration order and in
// whatever number format the stream has set. With the default six significant digits, two values
// that print alike can still differ under the exact operator==. Colours and rects carry labels.
std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
std::ostream& operator<<(std::ostream& os, const Vector2Int& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "Rect(x:" << r.x << ", y:" << r.y << ", w:" << r.width << ", h:" << r.height << ")";
}

}  // namespace engine
