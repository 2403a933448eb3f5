/*
 * Moves and turns a body by its velocities, and enters or leaves Physics2D's world as the
 * component is enabled or disabled.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/physics/Physics2D.h"

namespace platform {

void Rigidbody2D::Integrate(float dt) {
    // Writing !(dt > 0) also turns away NaN.
    if (!simulated || bodyType == BodyType::Static || !(dt > 0)) return;
    if (velocity.x != 0 || velocity.y != 0) {
        Transform& t = transform();
        const Vec3 p = t.position();
        t.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
    }
    if (angularVelocity != 0) transform().localEulerAngles.z += angularVelocity * dt;
}

void Rigidbody2D::OnEnable() { Physics2D::Add(*this); }

void Rigidbody2D::OnDisable() { Physics2D::Remove(*this); }

}  // namespace platform
