#include "rodizora/dialogs/appsettings.h"

#include "rodizora/dialogs/profilevalue.h"

void CSaAppSettings::Read() {
  undoBufferSize = ReadProfileInt(u"UndoBufferSize", 5);
  viewProperties = ReadProfileInt(u"ViewProperties", 0);
  background = ReadProfileDWord(u"Background", 0xFFFFFF);
}

bool CSaAppSettings::Write(const CSaAppSettings* asRead) const {
  const bool undo = (asRead && asRead->undoBufferSize == undoBufferSize) || WriteProfileInt(u"UndoBufferSize", undoBufferSize);
  const bool view = (asRead && asRead->viewProperties == viewProperties) || WriteProfileInt(u"ViewProperties", viewProperties);
  const bool back = (asRead && asRead->background == background) || WriteProfileDWord(u"Background", background);
  return undo && view && back;
}
