/*
 * Gives CCmdTarget runtime-class information with CObject as its base, and default construction.
 */
#include <framework/CmdTarget.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;

CCmdTarget::~CCmdTarget() = default;
