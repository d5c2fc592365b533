// The Qt side may use Qt.
#include <QPainter>
