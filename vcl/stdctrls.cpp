#include "vcl/stdctrls.h"

#include "vcl/forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>

namespace vcl {

TLabel::TLabel(TForm* AParent, const Props& props)
    : TGraphicControl(AParent, props.Name, props.Bounds, props.Visible),
      FCaption(props.Caption.isEmpty() ? props.Name : props.Caption),
      FFont(props.Font),
      FAlignment(props.Alignment),
      FAutoSize(props.AutoSize),
      FWordWrap(props.WordWrap)
{
    AdjustSize();
}

void TLabel::SetCaption(const QString& caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    AdjustSize();
    Invalidate();
    AccessibleTextChanged();
}

void TLabel::SetFont(const TFont& font)
{
    FFont = font;
    AdjustSize();
    Invalidate();
}

int TLabel::TextFlags() const
{
    int flags = Qt::AlignTop;
    switch (FAlignment) {
    case TAlignment::taLeftJustify: flags |= Qt::AlignLeft; break;
    case TAlignment::taRightJustify: flags |= Qt::AlignRight; break;
    case TAlignment::taCenter: flags |= Qt::AlignHCenter; break;
    }
    if (FWordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

void TLabel::AdjustSize()
{
    if (!FAutoSize)
        return;
    const QFontMetrics metrics(FFont.ToQFont());
    QSize size;
    if (FWordWrap) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, Width(), 1 << 20), TextFlags(), FCaption);
        size = QSize(std::max(Width(), lines.width()), std::max(lines.height(), metrics.height()));
    } else {
        size = QSize(metrics.horizontalAdvance(FCaption), metrics.height());
    }
    const int right = Left() + Width();
    const int left = FAlignment == TAlignment::taRightJustify ? right - size.width() : Left();
    SetBounds(left, Top(), size.width(), size.height());
}

void TLabel::Paint(QPainter& canvas)
{
    canvas.setFont(FFont.ToQFont());
    canvas.setPen(ToQColor(FFont.Color));
    canvas.drawText(QRect(0, 0, Width(), Height()), TextFlags(), FCaption);
}

namespace {

// Only the left button drops the list down; the right one asks for the
// window's menu, as everywhere else in the window.
class DropDownList : public QComboBox {
protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            QComboBox::mousePressEvent(event);
        else
            event->ignore();
    }
    void contextMenuEvent(QContextMenuEvent* event) override { event->ignore(); }
};

// Styles such as Fusion drop a list down as a menu that shows every entry at
// its own height; a drop-down list here shows DropDownCount entries of
// ItemHeight pixels and scrolls the rest.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle* SharedDropDownListStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new DropDownListStyle;
        style->setParent(qApp); // lives as long as the application
    }
    return style;
}

QComboBox* NewDropDownList(const TComboBox::Props& props)
{
    auto* box = new DropDownList;
    box->setStyle(SharedDropDownListStyle());
    box->setEditable(false);
    box->setFont(props.Font.ToQFont());
    box->setMaxVisibleItems(props.DropDownCount);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->addItems(props.Items);
    box->setCurrentIndex(-1);
    return box;
}
} // namespace

TComboBox::TComboBox(TForm* AParent, const Props& props)
    : TWinControl(AParent, NewDropDownList(props), props.Name, props.Bounds, props.Visible, props.TabOrder),
      FItemHeight(props.ItemHeight)
{
    auto* model = qobject_cast<QStandardItemModel*>(Box()->model());
    for (int row = 0; row < model->rowCount(); ++row)
        model->item(row)->setSizeHint(QSize(0, FItemHeight));
    // `activated` is the user's choice alone; currentIndexChanged also fires for code.
    QObject::connect(Box(), &QComboBox::activated, Box(), [this] { RaiseEvent(OnChange, this); });
    // Qt names a list by its current entry and announces each change itself;
    // what the list is for comes from a label it points to (hidden: the window
    // shows no such label).
    // Screen readers also find the chosen entry as the selected item of the
    // list's own item view, which Qt only selects while the list is open.
    QObject::connect(Box(), &QComboBox::currentIndexChanged, Box(), [this](int row) {
        // Selected only: making it current would move a screen reader's focus into the closed list.
        Box()->view()->selectionModel()->select(Box()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    });
    FBuddy = new QLabel(AParent->ClientArea());
    FBuddy->setObjectName(props.Name + QStringLiteral("Label"));
    FBuddy->hide();
    FBuddy->setBuddy(Box());
}

TComboBox::~TComboBox()
{
    delete FBuddy.data();
}

void TComboBox::SetAccessibility(const QString& name, const QString& description)
{
    FBuddy->setText(name);
    Handle()->setAccessibleDescription(description);
}

QComboBox* TComboBox::Box() const
{
    return static_cast<QComboBox*>(Handle());
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < Box()->count(); ++i)
        items << Box()->itemText(i);
    return items;
}

int TComboBox::ItemIndex() const
{
    return Box()->currentIndex();
}

void TComboBox::SetItemIndex(int index)
{
    Box()->setCurrentIndex(index < Box()->count() ? index : -1);
}

int TComboBox::DropDownCount() const
{
    return Box()->maxVisibleItems();
}

bool TComboBox::DroppedDown() const
{
    return Box()->view()->isVisible();
}

void TComboBox::SetDroppedDown(bool dropped)
{
    if (dropped)
        Box()->showPopup();
    else
        Box()->hidePopup();
}

} // namespace vcl
