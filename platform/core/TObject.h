#pragma once
// The root of the class tree is Qt's object: every event passes its sender
// as a TObject*, which for controls is the QWidget itself.
#include <QObject>

using TObject = QObject;
