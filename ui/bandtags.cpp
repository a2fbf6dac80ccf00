#include "ui/bandtags.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// How far a plate reaches from its middle along `direction` (a unit vector):
// to the first of its sides that the direction meets.
double HalfExtentAlong(QPointF direction, QSizeF size)
{
    const double toSide = std::abs(direction.x()) > 1e-9 ? size.width() / 2 / std::abs(direction.x()) : HUGE_VAL;
    const double toTop = std::abs(direction.y()) > 1e-9 ? size.height() / 2 / std::abs(direction.y()) : HUGE_VAL;
    return std::min(toSide, toTop);
}

// The plate for a band's name just `beyond` a point, on the side `outward`
// points to, kept inside `bounds`.
QRectF PlateBeyond(QPointF beyond, QPointF outward, QSizeF size, const QRectF& bounds)
{
    QRectF plate(QPointF(0, 0), size);
    plate.moveCenter(beyond + outward * (HalfExtentAlong(outward, size) + 5));
    plate.moveLeft(std::clamp(plate.left(), bounds.left(), std::max(bounds.left(), bounds.right() - plate.width())));
    plate.moveTop(std::clamp(plate.top(), bounds.top(), std::max(bounds.top(), bounds.bottom() - plate.height())));
    return plate;
}

double AreaCovered(const QRectF& plate, const std::vector<QRectF>& placed)
{
    double area = 0;
    for (const QRectF& other : placed) {
        const QRectF both = plate.intersected(other);
        area += both.width() * both.height();
    }
    return area;
}

} // namespace

QPolygonF Outline(QLineF across, double halfWidth)
{
    const QPointF along = QPointF(-across.dy(), across.dx()) / std::max(1.0, across.length()) * halfWidth;
    return QPolygonF({across.p1() - along, across.p2() - along, across.p2() + along, across.p1() + along});
}

void DrawTag(QPainter& canvas, const QRectF& plate, const QString& text)
{
    canvas.setPen(Qt::NoPen);
    canvas.setBrush(QColor(0, 0, 0, 190));
    canvas.drawRoundedRect(plate, 3, 3);
    canvas.setPen(Qt::white);
    canvas.drawText(plate, Qt::AlignCenter, text);
}

void DrawLeader(QPainter& canvas, const QLineF& band, const QRectF& plate)
{
    const auto nearestOnPlate = [&](QPointF p) {
        return QPointF(std::clamp(p.x(), plate.left(), plate.right()), std::clamp(p.y(), plate.top(), plate.bottom()));
    };
    const QLineF toP1(band.p1(), nearestOnPlate(band.p1()));
    const QLineF toP2(band.p2(), nearestOnPlate(band.p2()));
    const QLineF leader = toP1.length() <= toP2.length() ? toP1 : toP2;
    if (leader.length() < 12)
        return;
    canvas.setPen(QPen(QColor(0, 0, 0, 190), 3));
    canvas.drawLine(leader);
    canvas.setPen(QPen(Qt::white, 1));
    canvas.drawLine(leader);
}

std::vector<QRectF> PlaceTags(const std::vector<QLineF>& across, const std::vector<QSizeF>& sizes, const QRectF& bounds)
{
    constexpr int kFurthest = 8; // plates' extents a name may move out
    std::vector<QRectF> placed;
    for (std::size_t i = 0; i < across.size(); ++i) {
        if (!bounds.contains(across[i].center())) { // out of view, close up: no name
            placed.emplace_back();
            continue;
        }
        const QLineF line = i % 2 == 0 ? across[i] : QLineF(across[i].p2(), across[i].p1());
        // A band that is a mere point (at the photo's edge) has its name above it.
        const QPointF outward = line.length() > 1e-6 ? (line.p1() - line.p2()) / line.length() : QPointF(0, -1);
        QRectF best;
        double leastCovered = HUGE_VAL;
        for (const auto& [end, away] : {std::pair{line.p1(), outward}, std::pair{line.p2(), -outward}}) {
            const double extent = 2 * HalfExtentAlong(away, sizes[i]) + 2;
            for (int step = 0; step <= kFurthest && leastCovered > 0; ++step) {
                const QRectF plate = PlateBeyond(end + away * (step * extent), away, sizes[i], bounds);
                const double covered = AreaCovered(plate, placed);
                if (covered < leastCovered) {
                    leastCovered = covered;
                    best = plate;
                }
            }
        }
        placed.push_back(best);
    }
    return placed;
}
