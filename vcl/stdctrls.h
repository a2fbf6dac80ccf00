#pragma once
// Labels and drop-down lists.
#include "vcl/controls.h"
#include "vcl/graphics.h"

#include <QStringList>

#include <QPointer>

class QComboBox;
class QLabel;

namespace vcl {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Text painted on the form. With AutoSize the label takes the size of its text
// whenever the text changes; a right-justified label keeps its right edge and
// grows to the left. With WordWrap the text breaks into lines of the label's
// width (a longer single word widens it) and the height follows the lines.
class TLabel : public TGraphicControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        QString Caption{}; // empty: the label's name, as a new label shows
        TFont Font{};
        TAlignment Alignment = TAlignment::taLeftJustify;
        bool AutoSize = true;
        bool WordWrap = false;
        bool Visible = true;
    };

    TLabel(TForm* AParent, const Props& props);

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& caption);
    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& font);
    TAlignment Alignment() const { return FAlignment; }
    bool AutoSize() const { return FAutoSize; }
    bool WordWrap() const { return FWordWrap; }
    QString AccessibleText() const override { return FCaption; }

protected:
    void Paint(QPainter& canvas) override;

private:
    void AdjustSize();
    int TextFlags() const;

    QString FCaption;
    TFont FFont;
    TAlignment FAlignment;
    bool FAutoSize;
    bool FWordWrap;
};

// A drop-down list the user can only choose from. OnChange runs for every
// choice the user makes, with the mouse or the keyboard, and never when code
// sets ItemIndex.
class TComboBox : public TWinControl {
public:
    struct Props {
        QString Name{};
        TBounds Bounds{};
        QStringList Items{};
        int ItemHeight = 13;
        int DropDownCount = 8;
        int TabOrder = 0;
        TFont Font{}; // the form's font
        bool Visible = true;
    };

    TComboBox(TForm* AParent, const Props& props);
    ~TComboBox() override;

    // The name is the list's label ("Primera franja"); a screen reader says it
    // with the entry chosen.
    void SetAccessibility(const QString& name, const QString& description) override;

    QStringList Items() const;
    int ItemIndex() const; // 0-based, -1 when nothing is selected
    void SetItemIndex(int index);
    int ItemHeight() const { return FItemHeight; }
    int DropDownCount() const;
    bool DroppedDown() const;
    void SetDroppedDown(bool dropped);

    TNotifyEvent OnChange;

private:
    QComboBox* Box() const;
    int FItemHeight;
    QPointer<QLabel> FBuddy;
};

} // namespace vcl
