// The station program: wires the application object and runs it.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  w.setWindowTitle("Kalvora");
  w.resize(800, 600);
  w.show();
  return app.exec();
}
