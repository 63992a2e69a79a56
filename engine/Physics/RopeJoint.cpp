/*
 * Implements a rope as a custom Bullet constraint plus the wrapper that owns it. In each step the
 * solver asks getInfo1 whether a row is needed and getInfo2 for its direction, target speed and
 * impulse limits. RopeJoint registers the constraint, and its setters write straight into the
 * constraint's fields, so the next solve picks the change up. The constraint refers to both Bullet
 * bodies, so a joint has to be destroyed before either of them.
 */
#include "engine/Physics/RopeJoint.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <algorithm>

#include "engine/Physics/BulletMath.h"
#include "engine/Physics/RigidBody.h"

namespace ds {

// One inequality row along the rope: the ends may approach freely, separate only until the
// rope is taut, and the rope can only pull. Slack closes exactly within a step (no early
// braking); a stretch is corrected with the error reduction factor like any joint.
class RopeConstraint : public btTypedConstraint {
public:
    // With one body given, Bullet puts its fixed body in B's place; that one sits at the origin
    // unrotated, so pivotB is a world point.
    RopeConstraint(btRigidBody& a, const btVector3& pivotA, const btVector3& pivotB, float length)
        : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a),
          pivotA_(pivotA),
          pivotB_(pivotB),
          length_(length) {}
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB,
                   float length)
        : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, a, b),
          pivotA_(pivotA),
          pivotB_(pivotB),
          length_(length) {}

    btVector3 WorldA() const { return m_rbA.getCenterOfMassTransform() * pivotA_; }
    btVector3 WorldB() const { return m_rbB.getCenterOfMassTransform() * pivotB_; }

    void getInfo1(btConstraintInfo1* info) override {
        // The limit is on the squared length, so ends closer than 1e-6 count as one point. Such a
        // rope has no direction, and getInfo2 would divide by zero; with no rows Bullet does not
        // call it.
        const bool degenerate = (WorldA() - WorldB()).length2() < 1e-12f;
        info->m_numConstraintRows = degenerate ? 0 : 1;
        info->nub = degenerate ? 6 : 5;
    }

    void getInfo2(btConstraintInfo2* info) override {
        const btVector3 a = WorldA();
        const btVector3 b = WorldB();
        const btVector3 delta = a - b;
        const btScalar distance = delta.length();
        // Points from B to A, so the row measures how fast the ends separate: positive when they
        // move apart, negative when they approach.
        const btVector3 n = delta / distance;
        const btVector3 relA = a - m_rbA.getCenterOfMassPosition();
        const btVector3 relB = b - m_rbB.getCenterOfMassPosition();
        Put(info->m_J1linearAxis, n);
        // A point's speed along n due to spin w is w · (r × n), hence the cross product with the
        // arm from the centre of mass.
        Put(info->m_J1angularAxis, relA.cross(n));
        Put(info->m_J2linearAxis, -n);
        Put(info->m_J2angularAxis, -relB.cross(n));
        const btScalar slack = length_ - distance;
        const btScalar erp = erpSet_ ? erp_ : info->erp;
        // The target separation speed. At 50 steps per second and length 2, a distance of 1.9 lets
        // the ends part at up to 5 per second, which uses up the slack in one step. At 2.1 with a
        // factor of 0.8 it is -4, taking back 0.08 of the 0.1 stretch.
        info->m_constraintError[0] = slack > 0 ? slack * info->fps : slack * info->fps * erp;
        info->m_lowerLimit[0] = -SIMD_INFINITY;
        // Negative impulses along n draw A towards B; capping at zero stops the rope from pushing.
        info->m_upperLimit[0] = 0;
        if (cfmSet_)
            info->cfm[0] = cfm_;
    }

    // There is a single row, so the axis is ignored and the STOP variants mean the same as the
    // plain ones. Until a value is set here, getInfo2 uses the solver's own figures, not the
    // defaults of erp_ and cfm_.
    void setParam(int num, btScalar value, int /*axis*/) override {
        if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP) {
            erp_ = value;
            erpSet_ = true;
        } else if (num == BT_CONSTRAINT_CFM || num == BT_CONSTRAINT_STOP_CFM) {
            cfm_ = value;
            cfmSet_ = true;
        }
    }
    btScalar getParam(int num, int /*axis*/) const override {
        if (num == BT_CONSTRAINT_ERP || num == BT_CONSTRAINT_STOP_ERP)
            return erp_;
        return cfm_;
    }

    btVector3 pivotA_;  // in A's centre-of-mass frame
    btVector3 pivotB_;
    btScalar length_;

private:
    static void Put(btScalar* row, const btVector3& v) {
        if (!row)
            return;
        row[0] = v.x();
        row[1] = v.y();
        row[2] = v.z();
    }

    btScalar erp_ = 0.2f;
    btScalar cfm_ = 0.0f;
    bool erpSet_ = false;
    bool cfmSet_ = false;
};

RopeJoint::RopeJoint(btDiscreteDynamicsWorld& world, RigidBody& body, const glm::vec3& anchor,
                     RigidBody* connected, const glm::vec3& connectedAnchor, float maxLength)
    : world_(world),
      body_(body),
      connected_(connected),
      feedback_(std::make_unique<btJointFeedback>()) {
    const float length = std::max(maxLength, 0.0f);
    if (connected_) {
        constraint_ = std::make_unique<RopeConstraint>(body_.Bullet(), connected_->Bullet(),
                                                       ToBt(anchor), ToBt(connectedAnchor), length);
    } else {
        constraint_ = std::make_unique<RopeConstraint>(body_.Bullet(), ToBt(anchor),
                                                       ToBt(connectedAnchor), length);
    }
    // A taut rope should hold its length closely; stretches are taken back quickly.
    constraint_->setParam(BT_CONSTRAINT_ERP, 0.8f, -1);
    // The solver writes through this bare pointer; feedback_ is declared before constraint_, so it
    // outlives it.
    constraint_->setJointFeedback(feedback_.get());
    constraint_->enableFeedback(true);
    // The true turns off collisions between the two linked bodies.
    world_.addConstraint(constraint_.get(), true);
}

RopeJoint::~RopeJoint() {
    // The world keeps a bare pointer, so the constraint leaves it before constraint_ is freed.
    world_.removeConstraint(constraint_.get());
    // A body resting on the rope must notice it is gone.
    body_.Bullet().activate(true);
    if (connected_)
        connected_->Bullet().activate(true);
}

glm::vec3 RopeJoint::Anchor() const {
    return ToGlm(constraint_->pivotA_);
}

void RopeJoint::SetAnchor(const glm::vec3& anchor) {
    constraint_->pivotA_ = ToBt(anchor);
    body_.Bullet().activate(true);
}

glm::vec3 RopeJoint::ConnectedAnchor() const {
    return ToGlm(constraint_->pivotB_);
}

void RopeJoint::SetConnectedAnchor(const glm::vec3& anchor) {
    constraint_->pivotB_ = ToBt(anchor);
    body_.Bullet().activate(true);
}

float RopeJoint::MaxLength() const {
    return constraint_->length_;
}

// Waking the body matters: asleep, it would hang at the old length until something else disturbed
// it.
void RopeJoint::SetMaxLength(float length) {
    constraint_->length_ = std::max(length, 0.0f);
    body_.Bullet().activate(true);
}

glm::vec3 RopeJoint::AnchorWorld() const {
    return ToGlm(constraint_->WorldA());
}
glm::vec3 RopeJoint::ConnectedAnchorWorld() const {
    return ToGlm(constraint_->WorldB());
}
// May exceed MaxLength() for a while, as a stretch is taken back over several steps.
float RopeJoint::CurrentLength() const {
    return (constraint_->WorldA() - constraint_->WorldB()).length();
}

// Filled in by the solver and pointing towards the other end. A 2 kg body hanging still under
// gravity of 9.81 reads about 19.6 upwards, a slack rope zero.
glm::vec3 RopeJoint::CurrentForce() const {
    return ToGlm(feedback_->m_appliedForceBodyA);
}

}  // namespace ds
