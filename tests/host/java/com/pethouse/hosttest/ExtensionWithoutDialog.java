package com.pethouse.hosttest;

import com.org.kestrow.extentionfunc.ExtentionFunc;

/** An extension object lacking "showDialog". */
class ExtensionWithoutDialog extends ExtentionFunc {
    public String moreGames() { return "more games"; }
}
