#pragma once
// The photo view's marks over a photo: each band's outline, its name on a
// plate placed so that neighbours' names do not cover one another, and the
// thin line that ties a name moved away to its band. Plain geometry in the
// box's pixels; what the names say is the view's.
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

// A band's outline: the line across it, widened along the body.
QPolygonF Outline(QLineF across, double halfWidth);
// A band's name on a dark plate.
void DrawTag(QPainter& canvas, const QRectF& plate, const QString& text);
// A name moved away from its band, where bands lie close, is tied to the
// nearer end of it by a thin line.
void DrawLeader(QPainter& canvas, const QLineF& band, const QRectF& plate);
// Where each band's name is drawn: beyond the ends of the bands in turn, so
// that neighbours' names lie on opposite sides. Where bands lie closer than
// their names are long, a name that would cover one already placed moves
// on outward, a plate's own extent at a time, and then tries the band's
// other end; failing all, it goes where it covers least. A band whose
// middle lies outside `bounds` gets an empty plate: no name.
std::vector<QRectF> PlaceTags(const std::vector<QLineF>& across, const std::vector<QSizeF>& sizes, const QRectF& bounds);
