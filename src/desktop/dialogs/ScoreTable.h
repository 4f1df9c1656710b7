#pragma once
#include <QWidget>

class QLabel;

namespace parzella {

// The ten best scores laid out as three columns of labels (rank, name, score), 21 pixels a row.
// Assistive technology sees one table with a header for each column, not thirty loose labels.
class ScoreTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int Rows = 10;
    static constexpr int Columns = 3; // rank, name, score

    explicit ScoreTable(QWidget* parent);

    QLabel* cell(int row, int column) const;
    // The column's header in the current language.
    static QString header(int column);

private:
    QLabel* cells_[Rows][Columns] = {};
};

} // namespace parzella
