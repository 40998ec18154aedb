// The face painted element by element, each with a pen that lives only for this one paint.
#include "windows/clock/ClockDraw.h"

#include <optional>

void DrawClockFace(CDC& dc, const RECT& client, FaceTime time, const CClockConfig& config) {
    const ClockFace face = ComputeClockFace(static_cast<int>(client.right),
                                            static_cast<int>(client.bottom), time, config);

    // Destroyed in reverse, second pen first, after the context has let go of the last of them.
    CPen scalePen;
    CPen hourPen;
    CPen minutePen;
    CPen secondPen;
    CPen* const pens[] = {&scalePen, &hourPen, &minutePen, &secondPen};

    const RECT background{0, 0, face.right, face.bottom};
    dc.FillSolidRect(&background, face.background);

    // A pen that cannot be created stays empty and selecting it changes nothing, so its element
    // is drawn with the pen already there. The first selection that takes hands back the
    // context's own pen, whichever element that is.
    HGDIOBJ ownPen = nullptr;
    std::optional<FaceElement> current;
    for (const FaceLine& line : face.Lines()) {
        if (line.element != current) {
            current = line.element;
            CPen& pen = *pens[static_cast<int>(line.element)];
            pen.CreatePen(PS_SOLID, line.penWidth, line.color);
            const HGDIOBJ before = dc.SelectObject(&pen);
            if (!ownPen) {
                ownPen = before;
            }
        }
        dc.MoveTo(line.from.x, line.from.y);
        dc.LineTo(line.to.x, line.to.y);
    }

    dc.FillSolidRect(face.corner.left, face.corner.top, face.corner.side, face.corner.side,
                     face.corner.color);
    dc.SelectObject(ownPen);
}
