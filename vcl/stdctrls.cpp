#include "vcl/stdctrls.h"

#include "vcl/forms.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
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
    const TBounds& was = LaidOut();
    QSize size;
    if (FWordWrap) {
        const QRect lines = metrics.boundingRect(QRect(0, 0, was.Width, 1 << 20), TextFlags(), FCaption);
        size = QSize(std::max(was.Width, lines.width()), std::max(lines.height(), metrics.height()));
    } else {
        size = QSize(metrics.horizontalAdvance(FCaption), metrics.height());
    }
    const int right = was.Left + was.Width;
    const int left = FAlignment == TAlignment::taRightJustify ? right - size.width() : was.Left;
    SetBounds(left, was.Top, size.width(), size.height());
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

// A small square of a colour, drawn sharp at 1× and 2×, for a list entry.
QIcon Swatch(TColor colour, int side)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(side * scale, side * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0 / scale));
        painter.setBrush(ToQColor(colour));
        painter.drawRect(QRectF(0.5 / scale, 0.5 / scale, side - 1.0 / scale, side - 1.0 / scale));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A label a control points to for its accessible name, never shown: the
// form shows its own text for the control, painted.
QLabel* NewHiddenBuddy(TForm* form, const QString& name, QWidget* control)
{
    auto* buddy = new QLabel(form->ClientArea());
    buddy->setObjectName(name + QStringLiteral("Label"));
    buddy->hide();
    buddy->setBuddy(control);
    return buddy;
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
    SizeItems();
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
    FBuddy = NewHiddenBuddy(AParent, props.Name, Box());
}

void TComboBox::SizeItems()
{
    auto* model = qobject_cast<QStandardItemModel*>(Box()->model());
    for (int row = 0; row < model->rowCount(); ++row)
        model->item(row)->setSizeHint(QSize(0, FItemHeight));
}

void TComboBox::SetItems(const QStringList& items, const QList<std::optional<TColor>>& swatches)
{
    Box()->clear();
    const int side = FItemHeight - 4;
    Box()->setIconSize(QSize(side, side));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto swatch = swatches.value(i);
        if (swatch)
            Box()->addItem(Swatch(*swatch, side), items[i]);
        else
            Box()->addItem(items[i]);
    }
    SizeItems();
    Box()->setCurrentIndex(-1);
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

TEdit::TEdit(TForm* AParent, const Props& props)
    : TWinControl(AParent, new QLineEdit(props.Text), props.Name, props.Bounds, props.Visible, props.TabOrder)
{
    Line()->setFont(props.Font.ToQFont());
    QObject::connect(Line(), &QLineEdit::textEdited, Line(), [this] { RaiseEvent(OnChange, this); });
    QObject::connect(Line(), &QLineEdit::returnPressed, Line(), [this] {
        if (!OnKeyPress)
            return;
        QChar key = kEnterKey;
        try {
            OnKeyPress(this, key);
        } catch (...) {
            TApplication::HandleException(this);
        }
    });
    FBuddy = NewHiddenBuddy(AParent, props.Name, Line());
}

TEdit::~TEdit()
{
    delete FBuddy.data();
}

void TEdit::SetAccessibility(const QString& name, const QString& description)
{
    FBuddy->setText(name);
    Handle()->setAccessibleDescription(description);
}

QLineEdit* TEdit::Line() const
{
    return static_cast<QLineEdit*>(Handle());
}

QString TEdit::Text() const
{
    return Line()->text();
}

void TEdit::SetText(const QString& text)
{
    Line()->setText(text);
}

TButton::TButton(TForm* AParent, const Props& props)
    : TWinControl(AParent, new QPushButton(props.Caption), props.Name, props.Bounds, props.Visible, props.TabOrder)
{
    Button()->setFont(props.Font.ToQFont());
    Button()->setAutoDefault(false);
    Button()->setEnabled(props.Enabled);
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { RaiseEvent(OnClick, this); });
}

QPushButton* TButton::Button() const
{
    return static_cast<QPushButton*>(Handle());
}

QString TButton::Caption() const
{
    return Button()->text();
}

void TButton::SetCaption(const QString& caption)
{
    Button()->setText(caption);
}

bool TButton::Enabled() const
{
    return Button()->isEnabled();
}

void TButton::SetEnabled(bool enabled)
{
    Button()->setEnabled(enabled);
}

void TButton::Click()
{
    Button()->click();
}

} // namespace vcl
