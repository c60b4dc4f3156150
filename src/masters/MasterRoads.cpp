/*
 * Each road builds its master window on the stack over the given parent and shows it modally
 * through one template, so the window lives only for that modal run and nothing is read back from
 * it.
 */
#include "masters/MasterRoads.h"

#include "masters/frmBuildFilms.h"
#include "masters/frmDefaultRadio.h"
#include "masters/frmExamBuild.h"
#include "masters/frmFileNumbers.h"
#include "masters/frmInterpretBuild.h"
#include "vb/Dialogs.h"

namespace masters {
namespace {

template <class Window>
void showMaster(QWidget* parent) {
    // The window is a local, so it is destroyed as soon as showMaster returns after vb::showModal.
    Window window(parent);
    vb::showModal(&window);
}

}  // namespace

void ShowInterpretBuild(QWidget* parent) { showMaster<frmInterpretBuild>(parent); }
void ShowDefaultRadio(QWidget* parent) { showMaster<frmDefaultRadio>(parent); }
void ShowExamBuild(QWidget* parent) { showMaster<frmExamBuild>(parent); }
void ShowBuildFilms(QWidget* parent) { showMaster<frmBuildFilms>(parent); }
void ShowFileNumbers(QWidget* parent) { showMaster<frmFileNumbers>(parent); }

}  // namespace masters
