#include "orbel/views/PickingBounds.h"

#include "orbel/views/PickingGeometry.h"

#include "model/Objekt3D.h"

#include <algorithm>
#include <cmath>

namespace {

// Far above the few float roundings of the exact tests, far below the gaps
// between the objects of any scene worth pruning.
constexpr double kRelativeSlack = 1e-4;

double Coordinate(const D3DXVECTOR3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

double Largest(const D3DXVECTOR3& v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// The box around the object's vertices, false when one is not finite.
bool BoxVertices(const cObjekt3D& object, D3DXVECTOR3* low, D3DXVECTOR3* high)
{
    const MeshVertex* vertices = object.m_Vertices.GetData();
    *low = {vertices[0].x, vertices[0].y, vertices[0].z};
    *high = *low;
    for (INT_PTR i = 0; i < object.m_Vertices.GetSize(); ++i) {
        const MeshVertex& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return false;
        *low = {std::min(low->x, v.x), std::min(low->y, v.y), std::min(low->z, v.z)};
        *high = {std::max(high->x, v.x), std::max(high->y, v.y), std::max(high->z, v.z)};
    }
    return true;
}

// The drawing recomputes the boxes of objects of three vertices and more;
// others keep whatever they had, and a new object has an empty box.
bool HasKeptBox(const cObjekt3D& object)
{
    return object.m_Vertices.GetSize() > 2 && object.HasBounds();
}

}  // namespace

PickingBox::PickingBox(const cObjekt3D& object, const D3DXMATRIX& world, bool keptBoxIsCurrent)
{
    if (object.m_Vertices.GetSize() == 0)
        return;
    D3DXVECTOR3 low, high;
    if (keptBoxIsCurrent && HasKeptBox(object)) {
        // Its box leaves out a vertex that is not a number (which no pick can
        // choose) unless the first one is, and then is not finite itself.
        low = object.m_BoundMin;
        high = object.m_BoundMax;
    } else if (!BoxVertices(object, &low, &high)) {
        return;
    }

    // The world box around the eight transformed corners holds every
    // transformed vertex, up to the rounding the padding covers.
    double linear = 0.0;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            linear += std::fabs(world(row, column));
    const double translation = std::max({std::fabs(world(3, 0)), std::fabs(world(3, 1)), std::fabs(world(3, 2))});
    for (int axis = 0; axis < 3; ++axis) {
        m_Low[axis] = HUGE_VAL;
        m_High[axis] = -HUGE_VAL;
    }
    for (int corner = 0; corner < 8; ++corner) {
        const D3DXVECTOR3 local(
            (corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z);
        const D3DXVECTOR3 placed = TransformPoint(local, world);
        for (int axis = 0; axis < 3; ++axis) {
            const double value = Coordinate(placed, axis);
            m_Low[axis] = std::min(m_Low[axis], value);
            m_High[axis] = std::max(m_High[axis], value);
        }
    }
    // The terms of each transform can be far larger than its result.
    m_Magnitude = std::max(Largest(low), Largest(high)) * linear + translation;
    for (int axis = 0; axis < 3; ++axis) {
        if (!std::isfinite(m_Low[axis]) || !std::isfinite(m_High[axis]))
            return;
        m_Magnitude = std::max({m_Magnitude, std::fabs(m_Low[axis]), std::fabs(m_High[axis])});
    }
    if (!std::isfinite(m_Magnitude))
        return;
    m_Known = true;
}

bool PickingBox::MayHit(const D3DXVECTOR3& origin, const D3DXVECTOR3& direction) const
{
    if (!m_Known)
        return true;
    const double slack = kRelativeSlack * (m_Magnitude + Largest(origin)) + 1e-30;
    double nearest = -HUGE_VAL;
    double farthest = HUGE_VAL;
    for (int axis = 0; axis < 3; ++axis) {
        const double o = Coordinate(origin, axis);
        const double d = Coordinate(direction, axis);
        const double low = m_Low[axis] - slack;
        const double high = m_High[axis] + slack;
        if (d == 0.0) {
            if (o < low || o > high)
                return false;
            continue;
        }
        double enter = (low - o) / d;
        double leave = (high - o) / d;
        if (enter > leave)
            std::swap(enter, leave);
        nearest = std::max(nearest, enter);
        farthest = std::min(farthest, leave);
        if (nearest > farthest)
            return false;
    }
    // Faces behind the ray's origin are no hit.
    return farthest >= 0.0;
}

bool PickingBox::MayHaveVertexNear(const D3DXVECTOR3& a, const D3DXVECTOR3& b) const
{
    if (!m_Known)
        return true;
    double centre[3], line[3], fromA[3];
    double radiusSq = 0.0, lineSq = 0.0, along = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        centre[axis] = 0.5 * (m_Low[axis] + m_High[axis]);
        const double half = 0.5 * (m_High[axis] - m_Low[axis]);
        radiusSq += half * half;
        line[axis] = Coordinate(b, axis) - Coordinate(a, axis);
        fromA[axis] = centre[axis] - Coordinate(a, axis);
        lineSq += line[axis] * line[axis];
        along += fromA[axis] * line[axis];
    }
    const double t = lineSq > 0.0 ? along / lineSq : 0.0;
    double offLineSq = 0.0, fromASq = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double off = fromA[axis] - t * line[axis];
        offLineSq += off * off;
        fromASq += fromA[axis] * fromA[axis];
    }
    const double radius = std::sqrt(radiusSq);
    const double slack = kRelativeSlack * (m_Magnitude + Largest(a) + Largest(b)) + 1e-30;
    // Every vertex lies within the radius of the centre: none is nearer the
    // line, nor farther from a, than the centre by more than the radius.
    const double nearestToLine = std::sqrt(offLineSq) - radius;
    const double farthestFromA = std::sqrt(fromASq) + radius;
    return nearestToLine < 0.01 * farthestFromA + slack;
}
