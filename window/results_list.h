#pragma once
// The results list. It lays every line out at one size, so that adding a line never measures the
// lines already there (a list of 100,000 lines stays as quick as an empty one); that one size is
// as wide as the widest line ever added, so no earlier, longer line is cut off at the right edge.

#include <QListWidget>

namespace tarvo {

class ResultsList final : public QListWidget {
    Q_OBJECT

public:
    explicit ResultsList(QWidget* parent = nullptr);
};

} // namespace tarvo
