#include "ui/app/QtJapanese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace kalvora {
namespace {

// Texts of the dialogs the station shows that Qt's Japanese catalogue of
// Debian 12 leaves in English.
class CatalogueGaps : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char*, int) const override {
    struct Gap {
      const char* context;
      const char* source;
      const char* japanese;
    };
    static constexpr Gap kGaps[] = {
        {"QPrintPropertiesWidget", "Advanced", "詳細設定"},  // a tab of the printer's properties
        {"QAbstractFileIconProvider", "Folder", "フォルダ"},
        {"QAbstractFileIconProvider", "Drive", "ドライブ"},
    };
    for (const Gap& gap : kGaps) {
      if (std::strcmp(gap.context, context) == 0 && std::strcmp(gap.source, source) == 0)
        return QString::fromUtf8(gap.japanese);
    }
    return QString();
  }
};

}  // namespace

bool InstallQtJapanese() {
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString name = QStringLiteral("qtbase_ja");
  if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
  auto* catalogue = new QTranslator(app);
  catalogue->setObjectName(name);
  if (!catalogue->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete catalogue;
    return false;
  }
  QCoreApplication::installTranslator(catalogue);
  QCoreApplication::installTranslator(new CatalogueGaps(catalogue));
  return true;
}

}  // namespace kalvora
