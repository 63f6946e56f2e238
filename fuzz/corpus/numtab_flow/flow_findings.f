      SUBROUTINE S(N)
      INTEGER N
      DO 10 I = 1, N
         GO TO 20
   10 RETURN
      GO TO 30
      DO 40 J = 1, N
   30 X = J
   40 CONTINUE
      DO 50 I = 1, N
      DO 60 J = 1, N
   50 CONTINUE
   60 CONTINUE
      IF (N .GT. 0) THEN
   70    X = 1
      ELSE
   80    X = 2
      END IF
      GO TO 70
      GO TO 80
   90 INTEGER K
      GO TO 90
  100 FORMAT (I5)
      FORMAT (I6)
      WRITE (6, 100) X
      GO TO 1234567
      DO 20 I = 1, N
   20 CONTINUE
  110 DO 110 I = 1, N
      DO 120 I = 1, N
  120 GO TO (10, 20) I
      END
