#include "ScoreTable.h"

#include "core/text/Texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>

namespace parzella {

namespace {

// One cell, or (row -1) a column's header.
class ScoreCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    ScoreCell(QAccessibleInterface* table, ScoreTable* widget, int row, int column)
        : table_(table), widget_(widget), row_(row), column_(column) {}

    bool isValid() const override { return !widget_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return table_->window(); }
    QAccessibleInterface* parent() const override { return table_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (widget_.isNull() || !widget_->isVisible()) s.invisible = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || widget_.isNull()) return {};
        if (row_ < 0) return ScoreTable::header(column_);
        // The rank's label carries its dot and the gap before the name.
        QString s = widget_->cell(row_, column_)->text().trimmed();
        if (column_ == 0 && s.endsWith(QLatin1Char('.'))) s.chop(1);
        return s;
    }
    QRect rect() const override {
        if (widget_.isNull()) return {};
        const QLabel* first = widget_->cell(0, column_);
        const QRect r =
            row_ < 0 ? QRect(first->x(), 0, first->width(), 0) : widget_->cell(row_, column_)->geometry();
        return QRect(widget_->mapToGlobal(r.topLeft()), r.size());
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return table_; }

private:
    QAccessibleInterface* table_;
    QPointer<ScoreTable> widget_;
    int row_;
    int column_;
};

class ScoreTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit ScoreTableAccessible(ScoreTable* widget) : QAccessibleWidget(widget, QAccessible::Table) {
        // The headers first, then the cells row by row; Qt's register of interfaces keeps them.
        for (int c = 0; c < ScoreTable::Columns; ++c)
            add(new ScoreCell(this, widget, -1, c));
        for (int r = 0; r < ScoreTable::Rows; ++r)
            for (int c = 0; c < ScoreTable::Columns; ++c)
                add(new ScoreCell(this, widget, r, c));
    }
    ~ScoreTableAccessible() override {
        // By number: at the program's end the register may have deleted them already.
        for (QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
    }
    ScoreTableAccessible(const ScoreTableAccessible&) = delete;
    ScoreTableAccessible& operator=(const ScoreTableAccessible&) = delete;

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return static_cast<int>(children_.size()); }
    QAccessibleInterface* child(int index) const override { return children_.value(index); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(children_.indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* c : children_)
            if (c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QList<QAccessibleInterface*> headers() const { return children_.mid(0, ScoreTable::Columns); }

    // QAccessibleTableInterface: a table to read, nothing to select.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= ScoreTable::Rows || column < 0 || column >= ScoreTable::Columns) return nullptr;
        return children_.value(ScoreTable::Columns * (row + 1) + column);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override { return ScoreTable::header(column); }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return ScoreTable::Columns; }
    int rowCount() const override { return ScoreTable::Rows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    void add(QAccessibleInterface* cell) {
        children_ << cell;
        ids_ << QAccessible::registerAccessibleInterface(cell);
    }
    QList<QAccessibleInterface*> children_;
    QList<QAccessible::Id> ids_;
};

QList<QAccessibleInterface*> ScoreCell::columnHeaderCells() const {
    if (row_ < 0) return {};
    return {static_cast<ScoreTableAccessible*>(table_)->headers().value(column_)};
}

QAccessibleInterface* scoreTableAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("parzella::ScoreTable"))
        return new ScoreTableAccessible(static_cast<ScoreTable*>(object));
    return nullptr;
}

} // namespace

ScoreTable::ScoreTable(QWidget* parent) : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(&scoreTableAccessible);
        return true;
    }();
    (void)installed;
    setObjectName(QStringLiteral("ScoreTable"));
    const char* const prefixes[Columns] = {"num", "pla", "sco"};
    const int left[Columns] = {0, 40, 230};
    const int width[Columns] = {40, 190, 90};
    const Qt::Alignment align[Columns] = {Qt::AlignRight, Qt::AlignLeft, Qt::AlignRight};
    for (int c = 0; c < Columns; ++c)
        for (int r = 0; r < Rows; ++r) {
            auto* l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(prefixes[c]) + QString::number(r));
            l->setGeometry(left[c], 21 * r, width[c], 21);
            l->setAlignment(align[c] | Qt::AlignTop);
            l->setTextFormat(Qt::PlainText); // a name is shown as typed, never as markup
            if (c == 0) l->setText(QString::number(r + 1) + QStringLiteral(".   "));
            cells_[r][c] = l;
        }
}

QLabel* ScoreTable::cell(int row, int column) const {
    return cells_[row][column];
}

QString ScoreTable::header(int column) {
    switch (column) {
    case 0:
        return QString::fromUtf8(text::get(text::Id::RankHeader));
    case 1:
        return QString::fromUtf8(text::get(text::Id::NameHeader));
    default:
        return QString::fromUtf8(text::get(text::Id::ScoreWord));
    }
}

} // namespace parzella
