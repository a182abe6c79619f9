#pragma once

namespace kt350 {

// Enumerations of the controls, values in order from 0.
enum TTextStyle { ttCenter, ttLeft, ttRight };
enum TLedShape { ledCircle, ledRectangle };
enum TTastStyle { tsNone, tsPush, tsPushPull };
enum TBtnMode { tbmPush, tbmPushPull, tbmLocked };
enum TCheckMode { lcNone, lcButton, lcCheckBox, lcRadioBtn };
enum TOrientType { orTop, orBottom, orLeft, orRight };
enum TCaptType { ctNone, ctBevel, ctLed };
enum TDrawMode { dmSimultan, dmPostRecord };
enum TArrBtnShape { taArrow, taCircle, taSquare };
enum swStatus { swPos2, swPos1 };
// Cut of a 3D bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised };

// Members of the state set of a TTimerSpeedButton.
enum TTimeBtnStateFlag { tbFocusRect = 1, tbAllowTimer = 2 };

} // namespace kt350
