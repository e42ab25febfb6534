package com.pethouse.hosttest;

import com.common.android.PetHouseRenderer;
import java.util.function.BooleanSupplier;

/** Runs the renderer's frames on a clock of its own, 60 a second, and touches the surface as a finger would. */
final class GameFrames {
    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    private final PetHouseRenderer renderer;
    private long clockNanos = 5_000_000_000L;
    private boolean running = true;

    GameFrames(PetHouseRenderer renderer) { this.renderer = renderer; }

    /** False once a frame has said that the game ended. */
    boolean running() { return running; }

    void run(int frames) {
        for (int i = 0; i < frames && running; ++i) {
            running = renderer.nativeRender(clockNanos);
            clockNanos += FRAME_NANOS;
        }
    }

    /** The clock moves on without frames, as while the app is away. */
    void skip(double seconds) { clockNanos += (long) (seconds * 1e9); }

    /** Frames until the condition holds, at most the limit; the number run, or -1 when it never held. */
    int runUntil(BooleanSupplier condition, int limit) {
        for (int frames = 0; frames < limit; ++frames) {
            if (condition.getAsBoolean()) {
                return frames;
            }
            run(1);
        }
        return condition.getAsBoolean() ? limit : -1;
    }

    /** Down, a small move a frame later, up the frame after. */
    void tap(int id, float x, float y) {
        renderer.nativeTouchesBegin(id, x, y);
        run(1);
        renderer.nativeTouchesMove(new int[] {id}, new float[] {x + 1}, new float[] {y});
        run(1);
        renderer.nativeTouchesEnd(id, x + 1, y);
        run(1);
    }
}
