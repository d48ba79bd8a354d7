import QtQuick
import Movra.Features.Common

// The consent dialog of the first start over the start-up page.
PrivacyDialogLayer {}
