/*
 * Puts two translators on the application: Qt's Japanese catalogue and a small table for texts it
 * lacks. The catalogue belongs to the application and the table to the catalogue, so both go when
 * the application does. The catalogue's object name also marks the work as done for a later call.
 */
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

  // No file is loaded here, so the base class would report an empty translator, which
  // installTranslator takes as a failure.
  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char*, int) const override {
    struct Gap {
      const char* context;
      const char* source;
      const char* japanese;
    };
    static constexpr Gap kGaps[] = {
        // The print dialog's options.
        {"QPrintSettingsOutput", "Pages", "ページ指定"},
        {"QPrintSettingsOutput",
         "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
         "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
         "印刷するページをコンマで区切って指定します。範囲は2つの数をハイフンでつないで指定します。"
         "例: 3,5-7,9 は 3、5、6、7、9 ページを印刷します。"},
        {"QPrintSettingsOutput", "Double Sided Printing", "両面印刷"},
        {"QPrintSettingsOutput", "Off", "しない"},
        {"QPrintSettingsOutput", "Long side binding", "長辺とじ"},
        {"QPrintSettingsOutput", "Short side binding", "短辺とじ"},
        // The printer's properties.
        {"QPrintPropertiesWidget", "Advanced", "詳細設定"},
        {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
         "一部の設定が矛盾しています。設定を直して下さい。"},
    };
    if (!context || !source) return QString();
    for (const Gap& gap : kGaps) {
      if (std::strcmp(gap.context, context) == 0 && std::strcmp(gap.source, source) == 0)
        return QString::fromUtf8(gap.japanese);
    }
    // A null string means "not found", and Qt then asks the next translator.
    return QString();
  }
};

}  // namespace

bool InstallQtJapanese() {
  // This comes before the checks, so the locale is Japanese even when the function returns false.
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return false;
  const QString name = QStringLiteral("qtbase_ja");
  if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
  auto* catalogue = new QTranslator(app);
  catalogue->setObjectName(name);
  if (!catalogue->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Without this the named child would stay behind, and the next call would find it and report
    // success.
    delete catalogue;
    return false;
  }
  QCoreApplication::installTranslator(catalogue);
  // Qt asks the translator installed last first, so the table is searched before the catalogue.
  QCoreApplication::installTranslator(new CatalogueGaps(catalogue));
  return true;
}

}  // namespace kalvora
